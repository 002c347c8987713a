#pragma once

#include <QObject>
#include <QPointer>

#include "coordinator/PastiqCoordinator.h"

namespace pastiq {

// The quick-search overlay's controller. The overlay itself comes with the quick-search view; until
// then installing it only remembers the coordinator and showing it only marks it shown.
class SpotlightController final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void install(PastiqCoordinator& coordinator) { coordinator_ = &coordinator; }
    void show() { shown_ = true; }
    void hide() { shown_ = false; }
    bool isShown() const { return shown_; }

private:
    QPointer<PastiqCoordinator> coordinator_;
    bool shown_ = false;
};

}  // namespace pastiq
