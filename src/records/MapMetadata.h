// The eight descriptive texts every map carries: title, description, author,
// author's e-mail address, licence name and address, project homepage and
// comments. Saved with the map and kept in every undo snapshot; any text is
// accepted as typed.
#pragma once

#include <wx/string.h>

class CMapArchive;

class CMapMetadata {
public:
    CMapMetadata() { Reset(); }

    // Empties all eight fields.
    void Reset();

    wxString GetTitle() const { return m_title; }
    void SetTitle(const wxString& text) { m_title = text; }
    wxString GetDescription() const { return m_description; }
    void SetDescription(const wxString& text) { m_description = text; }
    wxString GetAuthor() const { return m_author; }
    void SetAuthor(const wxString& text) { m_author = text; }
    wxString GetAuthorEmail() const { return m_authorEmail; }
    void SetAuthorEmail(const wxString& text) { m_authorEmail = text; }
    wxString GetLicenseName() const { return m_licenseName; }
    void SetLicenseName(const wxString& text) { m_licenseName = text; }
    wxString GetLicenseURL() const { return m_licenseURL; }
    void SetLicenseURL(const wxString& text) { m_licenseURL = text; }
    wxString GetProjectHomepage() const { return m_projectHomepage; }
    void SetProjectHomepage(const wxString& text) { m_projectHomepage = text; }
    wxString GetComments() const { return m_comments; }
    void SetComments(const wxString& text) { m_comments = text; }

    // Writes or reads the eight fields in field order, each a text under its
    // Metadata key with index 0. The format version is accepted like that of
    // the other document records and not used: the document variables decide
    // from which versions the metadata is read at all.
    void Serialize(CMapArchive& archive, int major, int minor);

    bool operator==(const CMapMetadata&) const = default;

private:
    wxString m_title;
    wxString m_description;
    wxString m_author;
    wxString m_authorEmail;
    wxString m_licenseName;
    wxString m_licenseURL;
    wxString m_projectHomepage;
    wxString m_comments;
};
