// A toolkit input stream that reads from a standard input stream, which it
// does not own and which must outlive it: the rich-text XML that the RTF
// reader writes into a standard stream reaches a rich-text buffer through
// it. It has no length and cannot seek.
#pragma once

#include <wx/stream.h>

#include <istream>

class myStdInputStreamAdapter : public wxInputStream {
public:
    explicit myStdInputStreamAdapter(std::istream& in) : m_in(&in) {}
    ~myStdInputStreamAdapter() override = default;

protected:
    // What the standard stream holds, up to size bytes, without waiting for
    // more; 0 with wxSTREAM_EOF at its end and wxSTREAM_READ_ERROR when it
    // has failed.
    size_t OnSysRead(void* buffer, size_t size) override;

private:
    std::istream* m_in;
};
