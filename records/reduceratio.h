#pragma once

// Divides a width and height pair by their greatest common divisor (1920 x 1080 becomes
// 16 x 9). Returns false and leaves both unchanged when either is not positive. The editors'
// output information and the profile settings dialog show ratios through it.
bool reduceRatio(int& a, int& b);
