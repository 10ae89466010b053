#pragma once

// The resources that the skin library holds.

#include <cstddef>

constexpr unsigned SKIN_BACKGROUND_COLOR = 101; // RRGGBB
constexpr unsigned SKIN_TEXT_COLOR = 102;       // RRGGBB
constexpr unsigned SKIN_FONT_FACE = 103;
constexpr unsigned SKIN_FONT_SIZE = 104; // Points.
constexpr unsigned SKIN_FONT_BOLD = 105; // "true"

constexpr char SKIN_IMAGE_TYPE[] = "PNG";
constexpr size_t SKIN_SETS = 3;
constexpr size_t SKIN_STATES = 6;
constexpr size_t SKIN_PIECES = 4;

// By set, state and piece: left cap, middle, right cap, and a fourth that nothing draws.
// companions/skin/draw.py reads this table.
constexpr unsigned short SKIN_IMAGE_IDS[SKIN_SETS * SKIN_STATES][SKIN_PIECES] = {
    {103, 110, 122, 116}, // Set 0: normal
    {109, 115, 127, 121}, // focused
    {106, 112, 124, 118}, // pressed
    {107, 113, 125, 119}, // hover
    {108, 114, 126, 120}, // hover and focused
    {128, 129, 104, 130}, // disabled
    {132, 138, 150, 144}, // Set 1
    {137, 143, 155, 149}, //
    {134, 140, 152, 146}, //
    {135, 141, 153, 147}, //
    {136, 142, 154, 148}, //
    {128, 129, 104, 130}, //
    {156, 162, 174, 168}, // Set 2
    {161, 167, 131, 173}, //
    {158, 164, 176, 170}, //
    {159, 165, 177, 171}, //
    {160, 166, 178, 172}, //
    {128, 129, 104, 130}, //
};
