// Splits SVG path data (and other number lists such as viewBox and points)
// into command letters and numbers.
#pragma once

#include <bitset>
#include <string_view>

namespace agg::svg {

class path_data_tokenizer {
public:
    path_data_tokenizer();

    // Starts reading a new text. The text is not copied and must outlive the
    // reading. The last command and the last number go back to 0.
    void SetPathString(std::string_view text);
    void SetPathString(const char* text) { SetPathString(text ? std::string_view(text) : std::string_view()); }

    // Moves to the next command letter or number. False at the end of the
    // text. After a command letter the number that follows it (if any) is
    // read too; a command without a number sets the last number to 0.
    // Every call that returns true consumes at least one character, so a
    // loop over Next always ends.
    bool Next();

    // The next number (through Next), or the last number again when the text
    // has ended. The command letter is not compared.
    double NextNumber(char command);

    // An arc flag: after separators, a single "0" or "1" (so "00.5" reads
    // as the flags 0 and 0 and then the number .5). Anything else is read
    // as a number, non-zero counting as set. At the end of the text the
    // last number decides, as for NextNumber.
    bool NextFlag();

    char LastCommand() const { return m_lastCommand; }
    double LastNumber() const { return m_lastNumber; }
    // True when the last successful Next read a command letter: a group of
    // numbers without one repeats the command before it.
    bool ReadCommand() const { return m_readCommand; }

private:
    bool IsCommand(char c) const { return m_commands[static_cast<unsigned char>(c)]; }
    bool IsNumeric(char c) const { return m_numeric[static_cast<unsigned char>(c)]; }
    bool IsSeparator(char c) const { return m_separators[static_cast<unsigned char>(c)]; }
    // Reads a number at the position. When no number can be read there,
    // returns false and leaves the position.
    bool ReadNumber();

    std::bitset<256> m_separators;
    std::bitset<256> m_commands;
    std::bitset<256> m_numeric;
    const char* m_pos = nullptr;
    const char* m_end = nullptr;
    char m_lastCommand = 0;
    double m_lastNumber = 0;
    bool m_readCommand = false;
};

}  // namespace agg::svg
