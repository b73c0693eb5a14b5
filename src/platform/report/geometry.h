// Places and lines on a page, in units of the device that its texts were laid out for, from its top left.
#pragma once

namespace report {

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

// A straight line from one place to another.
struct Segment {
    Point from;
    Point to;
};

}  // namespace report
