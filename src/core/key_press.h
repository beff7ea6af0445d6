#pragma once

#include "core/input_filters.h"

#include <QtGlobal>

#include <functional>

class QWidget;

namespace core {

// A box's key-press handler, as the old forms had it: it gets the character
// code of each character key typed (8 Backspace, 13 Enter, 27 Escape, 1 to 26
// for Ctrl with a letter), may change it, and drops the key by setting it to
// 0. Keys without a character (arrows, Delete, F1) do not reach it.
using KeyPress = std::function<void(qint16& KeyAscii)>;

// Runs handler on every key typed into box before the box sees it; the box
// then handles the key as the handler left it. The handler runs inside the
// key event, so a failure must not leave it: wrap its body in core::handled.
void onKeyPress(QWidget* box, KeyPress handler);

// Filters what is typed into box by its kind; then, when given, runs on each
// key the kind let through, as the kind left it: the screen's own handling of
// Enter, a search, a further limit.
void typing(QWidget* box, Typing kind, KeyPress then = {});

}  // namespace core
