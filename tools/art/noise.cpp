// SPDX-License-Identifier: GPL-3.0-or-later
#include "noise.h"

#include <cmath>

namespace xqart {

namespace {

// Scrambles integer coordinates and a seed into repeatable values, which valueNoise blends between
// the four corners of a cell and fbm layers into finer detail. No state is kept, so equal
// arguments give equal results.
uint32_t mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Slope and curvature are zero at 0 and 1, so neighbouring cells join without visible creases.
float smooth(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

float latticeValue(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = mix(static_cast<uint32_t>(x) * 0x9e3779b1U ^ mix(static_cast<uint32_t>(y) + seed));
    // Dropping 8 bits leaves 24, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float valueNoise(float x, float y, uint32_t seed) {
    // Floor, not a cast, keeps negatives right: -0.25 falls in cell -1 at offset 0.75.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int32_t ix = static_cast<int32_t>(fx);
    const int32_t iy = static_cast<int32_t>(fy);
    const float tx = smooth(x - fx);
    const float ty = smooth(y - fy);
    const float a = latticeValue(ix, iy, seed);
    const float b = latticeValue(ix + 1, iy, seed);
    const float c = latticeValue(ix, iy + 1, seed);
    const float d = latticeValue(ix + 1, iy + 1, seed);
    return lerp(lerp(a, b, tx), lerp(c, d, tx), ty);
}

float fbm(float x, float y, uint32_t seed, int octaves, float gain) {
    float sum = 0.0f;
    float weight = 1.0f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += weight * valueNoise(x, y, seed + 1013U * static_cast<uint32_t>(i));
        total += weight;
        weight *= gain;
        x = x * 2.0f + 17.3f;
        y = y * 2.0f + 5.9f;
    }
    // Needs at least one octave, or this divides zero by zero.
    return sum / total;
}

}  // namespace xqart
