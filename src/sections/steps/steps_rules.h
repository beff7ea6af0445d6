#pragma once

#include "core/check.h"
#include "core/declaration_key.h"

#include <QString>

#include <optional>

namespace platform {
class Database;
}

namespace steps::rules {

inline const QString kNumeroObrigatorio =
    QStringLiteral("Preenchimento Obrigatório do Número da Etapas do Processo");
inline const QString kNomeObrigatorio = QStringLiteral("Preenchimento Obrigatório da Descrição da Etapas do Processo");
inline const QString kDescricaoObrigatoria =
    QStringLiteral("Preenchimento Obrigatório da Descrição Completa das Etapas do Processo");
inline const QString kProcessoObrigatorio = QStringLiteral("Seleção Obrigatória do Processo");
inline const QString kEtapaJaCadastrada = QStringLiteral("Etapa do Processo já cadastrada");
inline const QString kNumeroJaCadastrado = QStringLiteral("Número da Etapa já Cadastrado");
inline const QString kNomeJaCadastrado = QStringLiteral("Nome da Etapa já Cadastrado");

// The edit screen's fields as typed.
struct Draft {
    QString number;       // txtnProcsIdent
    QString name;         // txtdProcs
    QString description;  // txtdProcsCompl
    QString process;      // txtnprocs, the chosen process's code
};

// The step number typed: a whole number of 1 or more that a step can carry;
// none for an empty box, a lone comma, 0 or anything else.
std::optional<qint32> stepNumber(const QString& text);

// The checks of "&Ok", in order: the number, the name, the complete
// description and, when including, the chosen process.
core::CheckResult check(const Draft& draft, bool including);

// When including, the unit must not have the step number yet.
core::CheckResult checkNewNumber(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd,
                                 qint32 nprocsident);

// Choosing a process from the quick list: the number must be free in the
// unit; from the keyword list, the number must not hold that very process.
core::CheckResult checkQuickChoice(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd,
                                   const QString& number);
core::CheckResult checkKeywordChoice(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd,
                                     const QString& number, qint32 nprocs);

// The step number the list proposes: the unit's highest plus one, 1 for its first.
qint32 proposedNumber(platform::Database& db, const core::DeclarationKey& key, qint32 nunidd);

// A dictionary process (not an own one) keeps its name.
bool nameIsFixed(const QVariant& nprocs);

}  // namespace steps::rules

namespace steps::rules {
}  // namespace steps::rules
