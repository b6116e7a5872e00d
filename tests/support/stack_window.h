#pragma once

#include "models/user_model.h"

#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>
#include <memory>

// The app's page stack alone in a shown window, on an engine prepared as
// the app prepares its own: for tests that open screens the way taps do.
class StackWindow {
public:
    StackWindow();
    ~StackWindow();

    // Empty when the stack was made; otherwise why it was not.
    QString error() const { return m_error; }

    QQmlEngine& engine() { return *m_engine; }
    QQuickWindow& window() { return *m_window; }
    QQuickItem& stack() { return *m_stack; }
    QQuickItem* currentPage() const;

    // Calls one of the stack's QML functions (push, openScreen, pop...).
    QJSValue call(const char* method, const QJSValueList& arguments = {});

    // Opens a screen by its view's name with these arguments, as a tap
    // does, and waits until the stack rests (taps land where the page
    // rests, not where it slides in); the page on top, or none when the
    // stack never settled.
    QQuickItem* openScreen(const QString& screen, const QVariantMap& arguments = {});

    // The text of the snack bar on screen, the newest when several; empty
    // when none shows.
    QString shownSnack() const;

    // A role's home (a view of screens/dashboard/views, such as "GerenteView")
    // pushed for `user`, as the home shell shows it.
    QQuickItem* pushHome(const QString& view, const UserModel& user);
    // Taps the tile, card or row titled `title` below `root`; false when there
    // is none.
    bool tapTile(QQuickItem* root, const QString& title);
    // Waits until the stack holds `depth` pages and rests; its top page.
    QQuickItem* settledPage(int depth);
    // The shown window's home for `user` with the tile `title` tapped: the
    // screen it opened, once it rests; null when any step failed.
    QQuickItem* openFromHome(const QString& view, const UserModel& user, const QString& title);

    // A user's left click on the item's centre.
    void click(QQuickItem* item);
    // A turn of the mouse wheel over the item's centre, in eighths of a
    // degree (120: one notch away from the user, -120: one towards).
    void wheel(QQuickItem* item, int angleY);
    // Replaces a field's text the way a user does: select all, type.
    void retype(QQuickItem* field, const QString& text);

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_stack;
    QString m_error;
};
