/*
 * Holds one table of US key positions, pairs of virtual-key code and scan code, and looks it up
 * either way with a linear search that returns the first match. No entry uses 0 for either value,
 * so 0 can mean not found.
 */
#include "keyboard/us_key_positions.h"

#include "platform/message.h"

#include <array>

namespace q415v {
namespace {

struct KeyPosition {
    unsigned virtualKey;
    unsigned scanCode;
};

// Each virtual-key code and each scan code appears once, so the two lookups undo each other for
// every entry.
constexpr std::array<KeyPosition, 62> kUsPositions = {{
    {VK_ESCAPE, 0x01},   {'1', 0x02},       {'2', 0x03},          {'3', 0x04},
    {'4', 0x05},         {'5', 0x06},       {'6', 0x07},          {'7', 0x08},
    {'8', 0x09},         {'9', 0x0A},       {'0', 0x0B},          {VK_OEM_MINUS, 0x0C},
    {VK_OEM_PLUS, 0x0D}, {VK_BACK, 0x0E},   {VK_TAB, 0x0F},       {'Q', 0x10},
    {'W', 0x11},         {'E', 0x12},       {'R', 0x13},          {'T', 0x14},
    {'Y', 0x15},         {'U', 0x16},       {'I', 0x17},          {'O', 0x18},
    {'P', 0x19},         {VK_OEM_4, 0x1A},  {VK_OEM_6, 0x1B},     {VK_RETURN, 0x1C},
    {VK_CONTROL, 0x1D},  {'A', 0x1E},       {'S', 0x1F},          {'D', 0x20},
    {'F', 0x21},         {'G', 0x22},       {'H', 0x23},          {'J', 0x24},
    {'K', 0x25},         {'L', 0x26},       {VK_OEM_1, 0x27},     {VK_OEM_7, 0x28},
    {VK_OEM_3, 0x29},    {VK_SHIFT, 0x2A},  {VK_OEM_5, 0x2B},     {'Z', 0x2C},
    {'X', 0x2D},         {'C', 0x2E},       {'V', 0x2F},          {'B', 0x30},
    {'N', 0x31},         {'M', 0x32},       {VK_OEM_COMMA, 0x33}, {VK_OEM_PERIOD, 0x34},
    {VK_OEM_2, 0x35},    {VK_MENU, 0x38},   {VK_SPACE, 0x39},     {VK_CAPITAL, 0x3A},
    {VK_OEM_102, 0x56},  {VK_UP, 0x48},     {VK_LEFT, 0x4B},      {VK_RIGHT, 0x4D},
    {VK_DOWN, 0x50},     {VK_DELETE, 0x53},
}};

} // namespace

unsigned UsScanCode(unsigned virtualKey) {
    for (const KeyPosition& key : kUsPositions) {
        if (key.virtualKey == virtualKey) {
            return key.scanCode;
        }
    }
    return 0;
}

// Example: scan code 0x10 gives 'Q', and UsScanCode('Q') gives 0x10 back; a scan code not listed,
// such as 0x36, gives 0.
unsigned UsVirtualKey(unsigned scanCode) {
    for (const KeyPosition& key : kUsPositions) {
        if (key.scanCode == scanCode) {
            return key.virtualKey;
        }
    }
    return 0;
}

} // namespace q415v
