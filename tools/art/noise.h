// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Deterministic value noise. Everything random in the art comes from here, so
// the same seed draws the same picture on every run and every machine.
namespace xqart {

// A hash of a lattice point and a seed, mapped to [0, 1).
float latticeValue(int32_t x, int32_t y, uint32_t seed);

// Smoothly interpolated value noise in [0, 1).
float valueNoise(float x, float y, uint32_t seed);

// Sum of `octaves` noise layers, each at twice the frequency and `gain` times
// the weight of the one before; normalised to [0, 1).
float fbm(float x, float y, uint32_t seed, int octaves, float gain = 0.5f);

}  // namespace xqart
