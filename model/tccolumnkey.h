#pragma once

// The column keys of the conversion list. The list model tells keys apart by address (two keys
// with equal text are still different keys, so a look-alike text never stands for a column);
// the row items receive the key's text and compare texts.
//
// Code that reports a change of a row's column takes a TcColumnKey, not a text: a string
// literal does not convert to one, so only the constants below (or a key the list model was
// given for one of its columns) can be passed.
class TcColumnKey
{
public:
    static const TcColumnKey Index;
    static const TcColumnKey FileName;
    static const TcColumnKey Resolution;
    static const TcColumnKey OriginalLength;
    static const TcColumnKey Duration;
    static const TcColumnKey Profile;
    static const TcColumnKey Status;
    static const TcColumnKey OutputName;
    static const TcColumnKey EstimatedSize;
    static const TcColumnKey FilePath;
    static const TcColumnKey Operation;
    static const TcColumnKey Type;

    // A key the list model holds for one of its columns (TcVideoModel::columnKey): it keeps the
    // model's address, so it is that column's key and no other.
    static TcColumnKey ofColumn(const char* modelKey) { return TcColumnKey(modelKey); }

    const char* text() const { return m_text; }
    // The key where a column key travels as a pointer (signals, the model's column list).
    operator const char*() const { return m_text; }

private:
    explicit constexpr TcColumnKey(const char* text) : m_text(text) {}

    const char* m_text;
};
