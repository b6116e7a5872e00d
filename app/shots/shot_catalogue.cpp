/*
 * Keeps the setups in one sorted map keyed by screen and state, and opens pages for them by
 * calling the page stack's methods by name. Shot files call add during static initialisation;
 * later find gives the setup to run with a ShotContext, and list gives the known pairs. Failed
 * openings become exceptions, so a setup does not go on with the wrong page.
 */
#include "shots/shot_catalogue.h"

#include <QQuickItem>
#include <stdexcept>

namespace {

using Key = std::pair<QString, QString>;

// A static inside a function is created on first use, so add works whichever source file is
// initialised first.
std::map<Key, ShotSetup>& shots() {
    static std::map<Key, ShotSetup> catalogue;
    return catalogue;
}

} // namespace

void ShotContext::openRoute(const QString& name, const QVariant& argument) const {
    if (!QMetaObject::invokeMethod(&navigation, "resetNamed", Q_ARG(QVariant, name),
                                   Q_ARG(QVariant, argument)))
        throw std::runtime_error("the page stack cannot open " + name.toStdString());
}

QObject* ShotContext::openScreen(const QString& view, const QVariantMap& arguments) const {
    QVariant page;
    QMetaObject::invokeMethod(&navigation, "openScreen", Q_RETURN_ARG(QVariant, page),
                              Q_ARG(QVariant, view), Q_ARG(QVariant, arguments),
                              Q_ARG(QVariant, QVariantMap{}));
    auto* item = qvariant_cast<QObject*>(page);
    // The page must carry the view's name as its objectName; a null result or another page counts
    // as a refusal.
    if (!item || item->objectName() != view)
        throw std::runtime_error("the page stack cannot open " + view.toStdString());
    return item;
}

bool ShotCatalogue::add(const QString& screen, const QString& state, ShotSetup setup) {
    // True for a new pair; false when an earlier setup was replaced.
    return shots().insert_or_assign({screen, state}, std::move(setup)).second;
}

const ShotSetup* ShotCatalogue::find(const QString& screen, const QString& state) {
    const auto found = shots().find({screen, state});
    // The pointer stays valid while others are added, since a std::map does not move its entries.
    return found == shots().end() ? nullptr : &found->second;
}

QStringList ShotCatalogue::list() {
    QStringList lines;
    for (const auto& [key, setup] : shots())
        lines.append(key.first + QLatin1Char(' ') + key.second);
    return lines;
}
