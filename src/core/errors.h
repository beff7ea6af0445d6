#pragma once

#include "platform/database.h"

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace core {

struct Context;

// A failure of the program itself (a value of the wrong kind, an unset
// object), numbered as the old runtime numbered them.
class ProgramError : public std::runtime_error {
public:
    ProgramError(int number, const QString& description);
    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

inline constexpr int kErrTypeMismatch = 13;
inline constexpr int kErrObjectNotSet = 91;
// A value of the wrong kind (13), as the old runtime raised it.
[[noreturn]] void typeMismatch();

inline const QString kProgramSource = QStringLiteral("Tavolim");

// The failure being handled, as the error routine reads it.
struct Failure {
    int number = 0;
    QString source;
    QString description;
    std::optional<platform::EngineError> engine;  // the engine's first error
};

// The failure in flight; call only inside a catch block.
Failure currentFailure();

// The causes of an engine failure the program can tell the user in its own
// words: another program holds the store, its disk is full, it became
// read-only. Other is any other failure.
enum class StoreCause { Other, InUse, DiskFull, ReadOnly };
StoreCause storeCause(const Failure& failure);

// The program's words for a known cause, naming the store file.
QString storeCauseText(StoreCause cause, const QString& path);

// The central error routine: tells the user, rolls back the open marked
// transaction, restores the pointer and sets gRetomar.
void TrataErro(Context& ctx, const Failure& failure);

// Shows a failure that is not the engine's; true when the user abandons.
bool MostraErro(Context& ctx, int nErro, const QString& description);

// The error handler every procedure has: runs the body and, on a failure,
// hands it to TrataErro. Returns true when the body ran to its end or the
// user chose to go on, false when the procedure must be left. C++ cannot
// resume inside the body, so code that may go on after a failure goes after
// the call.
bool handled(Context& ctx, const std::function<void()>& body);

}  // namespace core
