#pragma once

namespace timetable {

// The pulse of the warning picture shown while lessons lack a teacher: the alpha of its red
// glow runs 10, 20 .. 250, 240 .. 0, 10 .. one step a tick, 50 ticks a pulse.
class WarningBlink {
public:
    void restart()
    {
        m_alpha = 0;
        m_step = 10;
    }
    int tick()
    {
        if (m_alpha > 244)
            m_step = -10;
        if (m_alpha <= 0)
            m_step = 10;
        m_alpha += m_step;
        return m_alpha;
    }
    int alpha() const { return m_alpha; }

private:
    int m_alpha = 0;
    int m_step = 10;
};

}  // namespace timetable
