#pragma once

#include "platform/media_picker.h"

#include <QList>

// Media picker for tests: hands over the scripted picks in order (none once
// the script runs out, as a cancel) and records what it was asked for.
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

    QList<std::optional<PickedImage>> picks;
    QList<Call> calls;
};
