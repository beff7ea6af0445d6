#pragma once

#include <QEvent>

#include <functional>
#include <initializer_list>

class QObject;
class QKeyEvent;
class QWidget;

namespace platform {

// Runs handler on each event of the given types that reaches target, before
// target sees it; a handler that returns true keeps the event from it.
void onEvent(QObject* target, std::initializer_list<QEvent::Type> types, std::function<bool(QEvent*)> handler);

// Runs handler on a key pressed in the control; true keeps the key from it.
void onKeyDown(QWidget* control, std::function<bool(QKeyEvent*)> handler);

// Whether the key is Enter, from the main keyboard or the keypad.
bool isEnter(const QKeyEvent* key);

}  // namespace platform
