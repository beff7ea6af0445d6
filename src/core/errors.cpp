/*
 * Turns whatever exception is in flight into a Failure, tells the user about it and leaves the
 * program's shared state ready for the next step. Control runs from handled through currentFailure
 * to TrataErro, which picks one of three ways to report. The answer travels back in ctx.gRetomar,
 * which handled returns to its caller. On each of these ways a marked transaction is rolled back,
 * even when the user chooses to go on.
 */
#include "core/errors.h"

#include "core/context.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"

#include <QDir>

#include <exception>
#include <new>

namespace core {

void typeMismatch()
{
    throw ProgramError(kErrTypeMismatch, QStringLiteral("Tipos incompatíveis"));
}

using platform::EngineError;

// The base class gets the text as UTF-8 for what(), while description_ keeps the QString for the
// error routine.
ProgramError::ProgramError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description)
{
}

Failure currentFailure()
{
    try {
        // Rethrows the current exception to sort it by type; with none in flight, this ends the
        // program through std::terminate. ProgramError and bad_alloc must be caught before
        // std::exception, their base, or they would lose their own numbers and become 5.
        throw;
    } catch (const EngineError& e) {
        return {e.number(), e.source(), e.description(), e};
    } catch (const ProgramError& e) {
        return {e.number(), kProgramSource, e.description(), std::nullopt};
    } catch (const std::bad_alloc&) {
        return {7, kProgramSource, QStringLiteral("Memória insuficiente"), std::nullopt};
    } catch (const std::exception& e) {
        return {5, kProgramSource, QString::fromUtf8(e.what()), std::nullopt};
    } catch (...) {
        return {5, kProgramSource, QStringLiteral("Chamada de procedimento ou argumento inválido"), std::nullopt};
    }
}

StoreCause storeCause(const Failure& failure)
{
    if (!failure.engine)
        return StoreCause::Other;
    // The engine's own codes; the program's DAO-style numbers start at 3000.
    const int number = failure.engine->number();
    if (number <= 0 || number >= 3000)
        return StoreCause::Other;
    // The low byte holds the primary code and the higher bits a finer variant of it: 261 is 256 +
    // 5, so it counts as busy and gives InUse.
    switch (number & 0xff) {
    case 5:  // busy
    case 6:  // locked
        return StoreCause::InUse;
    case 13:  // full
        return StoreCause::DiskFull;
    case 8:  // read-only
        return StoreCause::ReadOnly;
    default:
        return StoreCause::Other;
    }
}

QString storeCauseText(StoreCause cause, const QString& path)
{
    const QString file = QStringLiteral("O arquivo de dados ") + QDir::toNativeSeparators(path);
    switch (cause) {
    case StoreCause::InUse:
        return file + QStringLiteral(" está sendo usado por outro programa. Feche esse programa e inicie este "
                                     "novamente.");
    case StoreCause::DiskFull:
        return file + QStringLiteral(" não pode ser gravado, porque não há espaço no disco. Libere espaço no disco "
                                     "e tente novamente.");
    case StoreCause::ReadOnly:
        return file + QStringLiteral(" não pode ser gravado. Verifique se o arquivo e a sua pasta permitem gravação.");
    // Other has no words of its own and gives an empty text, so callers test the cause first.
    case StoreCause::Other:
        break;
    }
    return {};
}

namespace {

QString engineFirstLine(EngineError::Failure failure)
{
    switch (failure) {
    case EngineError::Failure::DuplicateKey:
        return QStringLiteral("Tentativa de inserir um registro já existente.");
    case EngineError::Failure::HasDependents:
        return QStringLiteral("Tentativa de excluir um registro que possui dependentes.");
    case EngineError::Failure::NoMaster:
        return QStringLiteral("Tentativa de inserir um registro que não possui um registro mestre correspondente.");
    case EngineError::Failure::Other:
        break;
    }
    return QStringLiteral("Ocorreu um erro não previsto de DAO.");
}

void rollBackMarked(Context& ctx)
{
    // Without the mark there is no transaction of the program's to undo, and the call does
    // nothing.
    if (ctx.gTransacao != kInicioTransacao)
        return;
    if (ctx.gDb) {
        try {
            ctx.gDb->rollback();
        } catch (const EngineError&) {
            // Nothing more can be done; the connection ends the transaction when it closes.
        }
    }
    // Cleared even when the rollback failed or no database is set, so that a later failure does
    // not try to roll back the same transaction again.
    ctx.gTransacao.clear();
}

}  // namespace

void TrataErro(Context& ctx, const Failure& failure)
{
    ctx.gErro = true;
    // A cause the program knows is told in its words; what was typed stays on the screen.
    const StoreCause cause = storeCause(failure);
    // The text names the store file, so this way needs an open gDb; without one, the failure falls
    // through to the general reports below.
    if (cause != StoreCause::Other && ctx.gDb) {
        ctx.dialogs->msgBox(storeCauseText(cause, ctx.gDb->path()), platform::Buttons::Ok, platform::Icon::Critical,
                            platform::kProgramTitle);
        ctx.gRetomar = false;
        rollBackMarked(ctx);
        platform::restoreDefaultCursor();
        return;
    }
    // Chosen by the source's text, not by whether engine is set; each detail therefore falls back
    // to the Failure's own fields when there is no engine error.
    if (failure.source.contains(QLatin1String("DAO"), Qt::CaseInsensitive)) {
        const int number = failure.engine ? failure.engine->number() : failure.number;
        const QString description = failure.engine ? failure.engine->description() : failure.description;
        const QString source = failure.engine ? failure.engine->source() : failure.source;
        const auto kind = failure.engine ? failure.engine->failure() : EngineError::Failure::Other;
        ctx.dialogs->msgBox(engineFirstLine(kind) + QStringLiteral("\r\n\r\n") + QString::number(number) + u':' +
                                description,
                            platform::Buttons::Ok, platform::Icon::Exclamation,
                            QStringLiteral("-Fonte : ") + source);
        ctx.gRetomar = false;
        rollBackMarked(ctx);
        platform::restoreDefaultCursor();
        return;
    }
    // True means the user abandons, so gRetomar becomes false. In the other branch the caller goes
    // on, but with the marked transaction already rolled back: code after the failure cannot count
    // on its earlier writes.
    if (MostraErro(ctx, failure.number, failure.description)) {
        platform::restoreDefaultCursor();
        ctx.gRetomar = false;
        rollBackMarked(ctx);
    } else {
        rollBackMarked(ctx);
        platform::restoreDefaultCursor();
        ctx.gRetomar = true;
    }
}

bool MostraErro(Context& ctx, int nErro, const QString& description)
{
    QString prompt = QStringLiteral("Anote este Numero : <") + QString::number(nErro) + QStringLiteral("> : ") +
                     description;
    platform::Buttons buttons = platform::Buttons::OkCancel;
    // The question changes with the number, and so does the meaning of the buttons. For 3150 the
    // user is asked whether to cancel, with Yes and No; 3100 and 3201 get Ok and Cancel.
    if (nErro > 3100 && nErro <= 3200) {
        prompt += QStringLiteral(
            ". O que recomendamos neste caso é Anotar o Numero do Erro, Cancelar a Operacao e comunicar-se com o "
            "Depto de Informática. Voce deseja cancelar esta operação ?");
        buttons = platform::Buttons::YesNo;
    }
    const platform::Answer answer =
        ctx.dialogs->msgBox(prompt, buttons, platform::Icon::Critical, QStringLiteral("Atenção"));
    // Cancel in the first set and Yes in the second both mean abandon.
    return answer == platform::Answer::Cancel || answer == platform::Answer::Yes;
}

bool handled(Context& ctx, const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (...) {
        // Reset first, so that an answer left from an earlier failure cannot be returned;
        // currentFailure must be called here, while the exception is still being handled.
        ctx.gRetomar = false;
        TrataErro(ctx, currentFailure());
        return ctx.gRetomar;
    }
}

}  // namespace core
