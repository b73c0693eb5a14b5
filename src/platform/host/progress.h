// The progress of a long operation.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/host/host.h"

// The range and position of a percentage bar; 0 to 100 in steps of 10 at first. Setters return the old value.
class ProgressRange {
public:
    virtual ~ProgressRange() = default;

    // Ignored unless minimum < maximum.
    void SetRange(std::int64_t minimum, std::int64_t maximum);
    std::int64_t SetPos(std::int64_t position);
    std::int64_t OffsetPos(std::int64_t delta) { return SetPos(m_position + delta); }
    std::int64_t SetStep(std::int64_t step);
    // A step beyond one end of the range leads to the other.
    std::int64_t StepIt();

    std::int64_t Pos() const { return m_position; }
    int Percent() const { return m_percent; }

protected:
    virtual void OnPercentChanged() {}

private:
    std::int64_t m_minimum = 0;
    std::int64_t m_maximum = 100;
    std::int64_t m_position = 0;
    std::int64_t m_step = 10;
    int m_percent = 0;
};

// Has the host show a bar while it lives. The host hears only of a new percentage, so a step per line costs little.
class Progress : public ProgressRange {
public:
    explicit Progress(std::string_view text = {}) { m_host.BeginProgress(text); }
    ~Progress() override { m_host.EndProgress(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

private:
    void OnPercentChanged() override { m_host.ShowProgress(Percent()); }

    Host& m_host = CurrentHost();
};
