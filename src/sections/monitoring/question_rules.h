#pragma once

#include "core/check.h"
#include "core/operation.h"

#include <QString>
#include <QVariant>

// What the monitoring question shows of the stored situation, and the
// check of its save.
namespace monitoring::question_rules {

inline constexpr int kSgaBoxes = 5;

// The answer boxes: "sim" and "não"; None ticks neither.
enum class Answer { None = -1, Sim = 0, Nao = 1 };

// The SGA box (1 to 5) a stored situation ticks; 0 for none: a null one,
// or a value no box stands for (it still counts as stored).
int sgaBox(const QVariant& isga);

// The answer the load shows: it follows the summary alone, none while the
// summary was never computed.
Answer loadedAnswer(const QVariant& imontr);
// The answer a cancel restores: none without a stored SGA situation, else
// "não" only for the blank summary (a null one gives "sim").
Answer cancelledAnswer(const QVariant& isga, const QVariant& imontr);

// The save needs a ticked box (0: none).
core::CheckResult checkSave(int ticked);

// The success box's text for the operation begun.
QString successText(core::Operation operation);

}  // namespace monitoring::question_rules
