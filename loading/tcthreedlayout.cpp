/*
 * Maps an output type to the three flags; type 4 sets all three, type 1 only split.
 */
#include "loading/tcthreedlayout.h"

void threeDSplitLayout(int outputType, bool& split, bool& vertical, bool& half)
{
    split = outputType >= 1 && outputType <= 4;
    vertical = outputType == 3 || outputType == 4;
    half = outputType == 2 || outputType == 4;
}
