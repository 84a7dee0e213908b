#pragma once

// How a 3D output type lays its two views out in one frame: split (two views in one frame),
// vertical (one above the other, else side by side) and half (each view squeezed to half
// size). Types 1 to 4 are side by side and top and bottom, each with full-size and with
// half-size views; every other type gives three false flags. The viewers and editors size
// their pictures by it.
void threeDSplitLayout(int outputType, bool& split, bool& vertical, bool& half);
