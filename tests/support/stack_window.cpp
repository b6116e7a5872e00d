/*
 * Loads the page stack into a window and drives it through its QML functions and synthetic input.
 * The constructor leaves either a stack or an error text; apart from openFromHome, the methods
 * that use the stack do not look at that text, so callers check error() first. Page changes may be
 * animated, so openScreen and settledPage keep the event loop running until the stack rests.
 */
#include "stack_window.h"

#include "startup/qml_module_files.h"
#include "startup/startup.h"
#include "visual_tree.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QTest>
#include <QWheelEvent>

StackWindow::StackWindow()
    : m_engine(std::make_unique<QQmlEngine>()), m_window(std::make_unique<QQuickWindow>()) {
    Startup::prepareEngine(*m_engine);
    m_window->resize(412, 892);
    QQmlComponent component(m_engine.get(), QmlModuleFiles::view("NavigationStack"));
    m_stack.reset(qobject_cast<QQuickItem*>(component.create()));
    if (!m_stack) {
        m_error = component.errorString();
        return;
    }
    m_stack->setParentItem(m_window->contentItem());
    // The size is copied once, not bound: resizing the window later leaves the stack as it is.
    m_stack->setSize(m_window->size());
    // Keys reach pages only along focused items, as in the app's window.
    m_stack->setFocus(true);
    m_window->show();
}

// The stack goes before its window and the window before the engine.
StackWindow::~StackWindow() = default;

QQuickItem* StackWindow::currentPage() const {
    return m_stack->property("currentItem").value<QQuickItem*>();
}

QJSValue StackWindow::call(const char* method, const QJSValueList& arguments) {
    QJSValue stack = m_engine->newQObject(m_stack.get());
    // The stack is passed as the call's `this`. A script exception comes back as an error value
    // and is not thrown here.
    return stack.property(QString::fromLatin1(method)).callWithInstance(stack, arguments);
}

QQuickItem* StackWindow::openScreen(const QString& screen, const QVariantMap& arguments) {
    QJSValue properties = m_engine->newObject();
    for (auto it = arguments.begin(); it != arguments.end(); ++it)
        properties.setProperty(it.key(), m_engine->toScriptValue(it.value()));
    call("openScreen", {screen, properties});
    if (!QTest::qWaitFor([this] { return !m_stack->property("busy").toBool(); }))
        return nullptr;
    return currentPage();
}

QString StackWindow::shownSnack() const {
    // Searching from the window's content item also covers items beside the stack.
    const QList<QQuickItem*> snacks = itemsNamed(m_window->contentItem(), QStringLiteral("snackText"));
    return snacks.isEmpty() ? QString() : snacks.last()->property("text").toString();
}

// Returns without waiting for a transition; null when push yields no object.
QQuickItem* StackWindow::pushHome(const QString& view, const UserModel& user) {
    QJSValue properties = m_engine->newObject();
    properties.setProperty("user", m_engine->toScriptValue(QVariant::fromValue(user)));
    properties.setProperty("displayName", user.nomUsu());
    properties.setProperty("photoUrl", QString());
    return qobject_cast<QQuickItem*>(
        call("push", {QmlModuleFiles::view(view).toString(), properties}).toQObject());
}

bool StackWindow::tapTile(QQuickItem* root, const QString& title) {
    QQuickItem* tile = tileTitled(root, title);
    // Emits the signal directly, so unlike click() it also works for a tile scrolled out of view.
    return tile && QMetaObject::invokeMethod(tile, "tapped");
}

QQuickItem* StackWindow::settledPage(int depth) {
    const bool settled = QTest::qWaitFor([&] {
        // Both conditions matter: depth can change while the page still slides, and busy can be
        // false before a push begins.
        return m_stack->property("depth").toInt() == depth && !m_stack->property("busy").toBool();
    });
    return settled ? currentPage() : nullptr;
}

QQuickItem* StackWindow::openFromHome(const QString& view, const UserModel& user,
                                      const QString& title) {
    if (!m_error.isEmpty() || !QTest::qWaitForWindowExposed(m_window.get()))
        return nullptr;
    QQuickItem* home = pushHome(view, user);
    if (!home || !tapTile(home, title))
        return nullptr;
    // Depth 2 is the home plus the opened screen, so the stack must start empty.
    return settledPage(2);
}

void StackWindow::click(QQuickItem* item) {
    // An item of 100 by 40 at scene position (20, 200) is clicked at (70, 220).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centre.toPoint());
}

void StackWindow::wheel(QQuickItem* item, int angleY) {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    // The pixel delta stays null, so handlers go by the angle.
    QWheelEvent event(centre, m_window->mapToGlobal(centre), QPoint(), QPoint(0, angleY),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(m_window.get(), &event);
}

void StackWindow::retype(QQuickItem* field, const QString& text) {
    field->forceActiveFocus();
    QTest::keyClick(m_window.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_window.get(), Qt::Key_Backspace);
    // One key event per character runs the field's handlers at each step; the text must be
    // Latin-1.
    for (const QChar c : text)
        QTest::keyClick(m_window.get(), c.toLatin1());
}
