#pragma once

// The column keys of the conversion list. Each is a distinct object: the list model tells keys
// apart by address (two keys with equal text are still different keys); the row items receive
// the key's text and compare texts.
namespace TcColumnKey {
extern const char Index[];
extern const char FileName[];
extern const char Resolution[];
extern const char OriginalLength[];
extern const char Duration[];
extern const char Profile[];
extern const char Status[];
extern const char OutputName[];
extern const char EstimatedSize[];
extern const char FilePath[];
extern const char Operation[];
extern const char Type[];
} // namespace TcColumnKey
