#include "render/svg/SvgPathTokenizer.h"

#include "render/svg/SvgNumber.h"

namespace agg::svg {

namespace {

void Fill(std::bitset<256>& set, std::string_view chars)
{
    for (char c : chars)
        set.set(static_cast<unsigned char>(c));
}

}  // namespace

path_data_tokenizer::path_data_tokenizer()
{
    Fill(m_separators, " ,\t\n\r");
    Fill(m_commands, "+-MmZzLlHhVvCcSsQqTtAaFfPp");
    Fill(m_numeric, ".Ee0123456789");
}

void path_data_tokenizer::SetPathString(std::string_view text)
{
    m_pos = text.data();
    m_end = text.data() + text.size();
    m_lastCommand = 0;
    m_lastNumber = 0;
    m_readCommand = false;
}

bool path_data_tokenizer::ReadNumber()
{
    double v = 0;
    const char* end = ReadDouble(m_pos, m_end, v);
    if (end == m_pos)
        return false;
    m_lastNumber = v;
    m_pos = end;
    return true;
}

bool path_data_tokenizer::Next()
{
    if (!m_pos)
        return false;
    while (m_pos < m_end && !IsCommand(*m_pos) && !IsNumeric(*m_pos))
        ++m_pos;
    if (m_pos >= m_end)
        return false;

    const char c = *m_pos;
    m_readCommand = IsCommand(c) && c != '+' && c != '-';
    if (m_readCommand) {
        m_lastCommand = c;
        ++m_pos;
        while (m_pos < m_end && IsSeparator(*m_pos))
            ++m_pos;
        if (m_pos >= m_end)
            return true;
        if (!ReadNumber())
            m_lastNumber = 0;  // no number here: the next call reads on
        return true;
    }

    if (ReadNumber())
        return true;
    // A run that reads as no number ("." or "e" alone, a lone sign): it is
    // consumed up to the next sign and counts as the number 0, so reading
    // always moves on.
    ++m_pos;
    while (m_pos < m_end && IsNumeric(*m_pos))
        ++m_pos;
    m_lastNumber = 0;
    return true;
}

double path_data_tokenizer::NextNumber(char)
{
    if (m_pos)
        Next();
    return m_lastNumber;
}

bool path_data_tokenizer::NextFlag()
{
    if (!m_pos)
        return m_lastNumber != 0;
    while (m_pos < m_end && IsSeparator(*m_pos))
        ++m_pos;
    if (m_pos < m_end && (*m_pos == '0' || *m_pos == '1')) {
        m_lastNumber = *m_pos == '1' ? 1 : 0;
        ++m_pos;
        return m_lastNumber != 0;
    }
    return NextNumber(0) != 0;
}

}  // namespace agg::svg
