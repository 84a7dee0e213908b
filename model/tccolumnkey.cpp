#include "model/tccolumnkey.h"

namespace TcColumnKey {
const char Index[] = "Index";
const char FileName[] = "File Name";
const char Resolution[] = "Resolution";
const char OriginalLength[] = "Original Length";
const char Duration[] = "Duration";
const char Profile[] = "Profile";
const char Status[] = "Status";
const char OutputName[] = "Output Name";
const char EstimatedSize[] = "Estimated Size";
const char FilePath[] = "File Path";
const char Operation[] = "Operation";
const char Type[] = "Type";
} // namespace TcColumnKey
