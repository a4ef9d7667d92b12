#include "iosim/devices/models/deviceplace.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

namespace {

int64_t overlap(const IosimRect& a, const IosimRect& b) {
    const int w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const int h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? int64_t(w) * h : 0;
}

struct Span {
    int start, length;
};

// The positions along one axis where a window of `length` can overlap
// least: the area's two ends and wherever one of its edges meets an edge of
// an obstacle, each kept inside the area.  The overlap changes linearly
// between them, so no place in between does better.
std::vector<int> stops(Span area, int length, const std::vector<Span>& obstacles) {
    const int last = area.start + std::max(0, area.length - length);
    std::vector<int> at{area.start, last};
    for (const Span& o : obstacles)
        for (int p : {o.start - length, o.start, o.start + o.length - length, o.start + o.length})
            at.push_back(std::clamp(p, area.start, last));
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    return at;
}

}  // namespace

IosimRect PlaceDeviceWindow(const DeviceDesk& desk, IosimSize size) {
    std::vector<IosimRect> obstacles = desk.devices;
    obstacles.push_back(desk.dialog);
    obstacles.push_back(desk.dialogButtons);
    std::vector<Span> across, down;
    for (const IosimRect& o : obstacles) {
        if (o.width <= 0 || o.height <= 0) continue;
        across.push_back({o.x, o.width});
        down.push_back({o.y, o.height});
    }
    const IosimRect& area = desk.workArea;
    const std::vector<int> xs = stops({area.x, area.width}, size.width, across);
    const std::vector<int> ys = stops({area.y, area.height}, size.height, down);

    struct Place {
        IosimRect rect;
        int64_t buttons, dialog, devices;
    };
    std::vector<Place> places;
    bool clearOfDialog = false;  // a place covers neither the dialog nor its buttons
    for (int y : ys)
        for (int x : xs) {
            Place p{{x, y, size.width, size.height}, 0, 0, 0};
            p.buttons = overlap(p.rect, desk.dialogButtons);
            p.dialog = overlap(p.rect, desk.dialog);
            for (const IosimRect& d : desk.devices) p.devices += overlap(p.rect, d);
            clearOfDialog = clearOfDialog || (p.buttons == 0 && p.dialog == 0);
            places.push_back(p);
        }
    // Never the buttons; then, while the screen has room beside the dialog,
    // not the dialog; then as little of the dialog and the devices together
    // as can be.  Of the equals the first, topmost then leftmost.
    using Cost = std::tuple<int64_t, int64_t, int64_t>;
    auto cost = [clearOfDialog](const Place& p) {
        return Cost{p.buttons, clearOfDialog ? p.dialog : 0, p.dialog + p.devices};
    };
    const Place* best = &places.front();
    for (const Place& p : places)
        if (cost(p) < cost(*best)) best = &p;
    return best->rect;
}

DeviceFrameWatch::DeviceFrameWatch(IosimRect placed, IosimSize client)
    : m_x(placed.x), m_y(placed.y), m_frame{placed.width - client.width, placed.height - client.height} {}

bool DeviceFrameWatch::sameFrame(IosimSize size, IosimSize client) const {
    return size.width - client.width == m_frame.width && size.height - client.height == m_frame.height;
}

std::optional<IosimRect> DeviceFrameWatch::Resized(const DeviceDesk& desk, IosimRect now, IosimSize client) {
    if (m_state != State::waiting && m_state != State::framed) return std::nullopt;
    if (now.x != m_x || now.y != m_y) {
        m_state = State::ended;  // moved: the student's place from now on
        return std::nullopt;
    }
    if (sameFrame({now.width, now.height}, client)) {
        if (m_state == State::framed) m_state = State::ended;
        return std::nullopt;
    }
    const IosimRect r = PlaceDeviceWindow(desk, {now.width, now.height});
    if (r.x == now.x && r.y == now.y) {
        m_state = State::ended;
        return std::nullopt;
    }
    m_state = State::moving;
    return r;
}

void DeviceFrameWatch::Framed(IosimSize size, IosimSize client) {
    if (m_state == State::waiting) m_state = sameFrame(size, client) ? State::ended : State::framed;
}

bool DeviceFrameWatch::MayMove(int x, int y) {
    const bool moving = m_state == State::moving;
    m_state = State::ended;
    // Anyone who has moved it since wins.
    return moving && x == m_x && y == m_y;
}
