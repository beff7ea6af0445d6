#include "core/errors.h"

#include "core/context.h"
#include "platform/cursor.h"
#include "platform/dialogs.h"

#include <exception>
#include <new>

namespace core {

void typeMismatch()
{
    throw ProgramError(kErrTypeMismatch, QStringLiteral("Tipos incompatíveis"));
}

using platform::EngineError;

ProgramError::ProgramError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description)
{
}

Failure currentFailure()
{
    try {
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
    if (ctx.gTransacao != kInicioTransacao)
        return;
    if (ctx.gDb) {
        try {
            ctx.gDb->rollback();
        } catch (const EngineError&) {
            // Nothing more can be done; the connection ends the transaction when it closes.
        }
    }
    ctx.gTransacao.clear();
}

}  // namespace

void TrataErro(Context& ctx, const Failure& failure)
{
    ctx.gErro = true;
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
    if (nErro > 3100 && nErro <= 3200) {
        prompt += QStringLiteral(
            ". O que recomendamos neste caso é Anotar o Numero do Erro, Cancelar a Operacao e comunicar-se com o "
            "Depto de Informática. Voce deseja cancelar esta operação ?");
        buttons = platform::Buttons::YesNo;
    }
    const platform::Answer answer =
        ctx.dialogs->msgBox(prompt, buttons, platform::Icon::Critical, QStringLiteral("Atenção"));
    return answer == platform::Answer::Cancel || answer == platform::Answer::Yes;
}

bool handled(Context& ctx, const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (...) {
        ctx.gRetomar = false;
        TrataErro(ctx, currentFailure());
        return truthy(ctx.gRetomar);
    }
}

}  // namespace core
