/*
 * Empties a map's descriptive texts and exchanges them with the archive through one table, so that
 * writing and reading follow the same order.
 */
#include "records/MapMetadata.h"

#include "records/MapArchive.h"

void CMapMetadata::Reset()
{
    m_title.clear();
    m_description.clear();
    m_author.clear();
    m_authorEmail.clear();
    m_licenseName.clear();
    m_licenseURL.clear();
    m_projectHomepage.clear();
    m_comments.clear();
}

void CMapMetadata::Serialize(CMapArchive& archive, int /*major*/, int /*minor*/)
{
    // Row order is the stored order: the binary form has no keys, so after a swap of the first two
    // rows existing files would load titles as descriptions.
    struct Field {
        PropertyKey key;
        wxString* text;
    } const fields[] = {
        {PropertyKey::MetadataTitle, &m_title},
        {PropertyKey::MetadataDescription, &m_description},
        {PropertyKey::MetadataAuthor, &m_author},
        {PropertyKey::MetadataAuthorEmail, &m_authorEmail},
        {PropertyKey::MetadataLicenseName, &m_licenseName},
        {PropertyKey::MetadataLicenseURL, &m_licenseURL},
        {PropertyKey::MetadataProjectHomepage, &m_projectHomepage},
        {PropertyKey::MetadataComments, &m_comments},
    };
    for (const Field& field : fields)
        archive.ExchangeString(field.key, *field.text, 0);
}
