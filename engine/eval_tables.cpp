#include "eval_tables.h"

#include <array>

namespace xq {

namespace {

// The reach weights as the board is drawn: one row of nine columns per line, row 0
// (side 0's back rank) first.
constexpr float kReachByRow[kRows][kColumns] = {
    {0, 0.025f, 0.025f, 0.125f, 0.25f, 0.125f, 0.025f, 0.025f, 0},
    {0, 0.025f, 0.025f, 0.05f, 0.125f, 0.05f, 0.025f, 0.025f, 0},
    {0, 0.025f, 0.025f, 0.05f, 0.075f, 0.05f, 0.025f, 0.025f, 0},
    {0, 0.025f, 0.025f, 0.025f, 0.075f, 0.025f, 0.025f, 0.025f, 0},
    {0, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0},
    {0, 0.1f, 0.1f, 0.125f, 0.1f, 0.1f, 0.1f, 0.1f, 0},
    {0, 0.05f, 0.05f, 0.05f, 0.125f, 0.05f, 0.05f, 0.05f, 0},
    {0, 0.05f, 0.05f, 0.15f, 0.25f, 0.15f, 0.05f, 0.05f, 0},
    {0, 0.05f, 0.1f, 0.15f, 0.25f, 0.15f, 0.1f, 0.05f, 0},
    {0, 0.05f, 0.1f, 0.25f, 0.5f, 0.25f, 0.1f, 0.05f, 0},
};

constexpr std::array<float, kSquares> byColumn() {
    std::array<float, kSquares> table{};
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row)
            table[squareOf(column, row)] = kReachByRow[row][column];
    return table;
}

}  // namespace

const std::array<float, kSquares> reachWeights = byColumn();

const float mobilityWeights[16] = {0,     0,     0.25f, 0.25f, 0, 0, 0.25f, 0.25f,
                                   0.25f, 0.25f, 0,     0,     0, 0, 0,     0};

const OpeningBonus openingBonuses[kOpeningBonusCount] = {
    // Central cannons.
    {4, 2, 3, 6, 1},
    {4, 7, 3, 6, 1},
    // Horses developed towards the centre.
    {2, 2, 1, 4, 0.8f},
    {2, 7, 1, 4, 0.8f},
    {3, 1, 1, 4, 0.9f},
    {3, 8, 1, 4, 0.9f},
    {5, 1, 1, 4, 0.9f},
    {5, 8, 1, 4, 0.9f},
    {6, 2, 1, 4, 0.8f},
    {6, 7, 1, 4, 0.8f},
    // Chariots on the river banks, the palace corners and the second rank.
    {7, 5, -1, 2, 1.3f},
    {7, 4, -1, 2, 1.3f},
    {1, 4, -1, 2, 1.3f},
    {1, 5, -1, 2, 1.3f},
    {3, 1, -1, 2, 1.3f},
    {3, 8, -1, 2, 1.3f},
    {5, 1, -1, 2, 1.3f},
    {5, 8, -1, 2, 1.3f},
    {0, 1, -1, 2, 0.9f},
    {0, 8, -1, 2, 0.9f},
    {8, 1, -1, 2, 0.9f},
    {8, 8, -1, 2, 0.9f},
    // Chariots on the horses' starting squares.
    {1, 0, -1, 2, 1.5f},
    {7, 0, -1, 2, 1.5f},
    {1, 9, -1, 2, 1.5f},
    // The fourth corner keeps the bounds 1 and 2 it always had, so no piece number
    // matches and the row never applies. Kept as it is so that scores stay what they
    // have always been.
    {7, 9, 1, 2, 1.5f},
    // Middle soldiers advanced on the horse files.
    {2, 4, 11, 15, 0.5f},
    {2, 5, 11, 15, 0.5f},
    {6, 4, 11, 15, 0.5f},
    {6, 5, 11, 15, 0.5f},
    // Elephant on the central point.
    {4, 2, 5, 8, 0.5f},
    {4, 7, 5, 8, 0.5f},
    // Horses at the river in front of the palace.
    {3, 4, 1, 4, 1},
    {5, 4, 1, 4, 1},
    {3, 5, 1, 4, 1},
    {5, 5, 1, 4, 1},
    // Chariots on the river banks once more: these squares earn both rows.
    {1, 5, -1, 2, 1.5f},
    {1, 4, -1, 2, 1.5f},
    {7, 4, -1, 2, 1.5f},
    {7, 5, -1, 2, 1.5f},
};

const PlacementBonus placementBonuses[kPlacementBonusCount] = {
    // Chariots and horses still on their starting squares.
    {0, 0, 0, -0.5f},
    {8, 0, 1, -0.5f},
    {0, 9, 20, 0.5f},
    {8, 9, 21, 0.5f},
    {1, 0, 2, -0.5f},
    {7, 0, 3, -0.5f},
    {1, 9, 22, 0.5f},
    {7, 9, 23, 0.5f},
    // A horse on its own palace centre blocks the king.
    {4, 1, 2, -1},
    {4, 1, 3, -1},
    {4, 8, 22, 1},
    {4, 8, 23, 1},
};

}  // namespace xq
