/*
 * Divides both values in place by their greatest common divisor, found by Euclid's algorithm.
 */
#include "records/reduceratio.h"

bool reduceRatio(int& a, int& b)
{
    if (a <= 0 || b <= 0)
        return false;
    int x = a;
    int y = b;
    while (y != 0) {
        const int r = x % y;
        x = y;
        y = r;
    }
    a /= x;
    b /= x;
    return true;
}
