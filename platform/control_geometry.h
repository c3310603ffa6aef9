#pragma once

namespace q415v {

// A point in pixels (client or screen coordinates, as the user says).
struct ControlPoint {
    int x = 0;
    int y = 0;
};

// A rectangle by its edges; right and bottom lie just outside it, so adjacent rectangles share
// no pixel.
struct ControlRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Contains(ControlPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    ControlRect Offset(ControlPoint by) const {
        return {left + by.x, top + by.y, right + by.x, bottom + by.y};
    }
    bool operator==(const ControlRect&) const = default;
};

} // namespace q415v
