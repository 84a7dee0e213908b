/*
 * Defines the column-key constants. Each TcColumnKey wraps the address of one array below. The
 * model compares keys by address, so these arrays are the column identities, while row items
 * compare only their texts.
 */
#include "model/tccolumnkey.h"

namespace {
// Arrays, not literals: each key keeps an address of its own even where the linker merges
// equal string literals.
const char kIndex[] = "Index";
const char kFileName[] = "File Name";
const char kResolution[] = "Resolution";
const char kOriginalLength[] = "Original Length";
const char kDuration[] = "Duration";
const char kProfile[] = "Profile";
const char kStatus[] = "Status";
const char kOutputName[] = "Output Name";
const char kEstimatedSize[] = "Estimated Size";
const char kFilePath[] = "File Path";
const char kOperation[] = "Operation";
const char kType[] = "Type";
} // namespace

// The constructor is constexpr and each argument is the address of a static array, so every
// constant is constant-initialised. Other files' static initialisers can therefore use these keys
// in any order.
const TcColumnKey TcColumnKey::Index(kIndex);
const TcColumnKey TcColumnKey::FileName(kFileName);
const TcColumnKey TcColumnKey::Resolution(kResolution);
const TcColumnKey TcColumnKey::OriginalLength(kOriginalLength);
const TcColumnKey TcColumnKey::Duration(kDuration);
const TcColumnKey TcColumnKey::Profile(kProfile);
const TcColumnKey TcColumnKey::Status(kStatus);
const TcColumnKey TcColumnKey::OutputName(kOutputName);
const TcColumnKey TcColumnKey::EstimatedSize(kEstimatedSize);
const TcColumnKey TcColumnKey::FilePath(kFilePath);
const TcColumnKey TcColumnKey::Operation(kOperation);
const TcColumnKey TcColumnKey::Type(kType);
