#pragma once

// `fulvane --self-test`: loads every QML file of the app's module, creates
// each one that needs no construction arguments and at least compiles the
// others. The exit code is 0 only when no QML warning or error came up and
// every text item of the views it created shows plain text.
namespace SelfTest {
int run();
}
