#include "notes/StdInputStreamAdapter.h"

size_t myStdInputStreamAdapter::OnSysRead(void* buffer, size_t size)
{
    // Once at the end a peek would mark the stream failed: the end stays
    // the end.
    if (m_in->eof() && !m_in->bad()) {
        m_lasterror = wxSTREAM_EOF;
        return 0;
    }
    m_in->peek();
    if (m_in->fail() || m_in->bad()) {
        m_lasterror = wxSTREAM_READ_ERROR;
        return 0;
    }
    if (m_in->eof()) {
        m_lasterror = wxSTREAM_EOF;
        return 0;
    }
    return size_t(m_in->readsome(static_cast<char*>(buffer), std::streamsize(size)));
}
