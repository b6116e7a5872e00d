#pragma once

#include "platform/media_picker.h"

#include <QList>

// Media picker for tests: hands over the scripted picks in order (none once
// the script runs out, as a cancel) and records what it was asked for;
// pictures and videos have a script each.
class FakeMediaPicker : public MediaPicker {
public:
    struct Call {
        Source source;
        int imageQuality;
    };

    QCoro::Task<std::optional<PickedImage>> pickImage(Source source, int imageQuality) override {
        calls.append(Call{source, imageQuality});
        if (picks.isEmpty())
            co_return std::nullopt;
        co_return picks.takeFirst();
    }

    QCoro::Task<std::optional<PickedVideo>> pickVideo(qint64 maxBytes) override {
        videoCalls.append(maxBytes);
        if (videoPicks.isEmpty())
            co_return std::nullopt;
        std::optional<PickedVideo> picked = videoPicks.takeFirst();
        // As a real picker: a file over the size comes without its bytes.
        if (picked && picked->size > maxBytes)
            picked->bytes.clear();
        co_return picked;
    }

    QList<std::optional<PickedImage>> picks;
    QList<Call> calls;
    QList<std::optional<PickedVideo>> videoPicks;
    QList<qint64> videoCalls;
};
