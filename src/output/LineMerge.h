#pragma once

#include <QPaintDevice>

#include <memory>

namespace output {

class LineMergeEngine;

// A paint device in front of another that passes everything painted on to
// it, except that runs of straight lines drawn with one pen are joined
// where one ends at the point the next starts, and passed on as polylines.
// A curve sampled as hundreds of segments then becomes one element of a
// vector file instead of hundreds, with the same pixels. Painting ends, and
// the target is complete, when the painter on this device ends.
class LineMerge : public QPaintDevice {
public:
    explicit LineMerge(QPaintDevice& target);
    ~LineMerge() override;
    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QPaintDevice& target_;
    std::unique_ptr<LineMergeEngine> engine_;
};

} // namespace output
