#pragma once

#include <functional>

namespace core {

struct Context;

// The box a save shows after its commit.
enum class Success {
    None,
    Incluido,  // "Incluído com Sucesso. Deseja incluir mais?", Yes/No; the answer goes to gResposta
    Alterado,  // "Alterado com Sucesso"
    Excluido,  // "Excluído com Sucesso"
};

// A user's save: clears gErro, begins the transaction and marks it, runs the
// writes, commits and shows the success box only when nothing failed, and
// clears the mark. A failure goes to the error routine, which rolls the whole
// save back. Returns true when the save was committed.
bool Salvar(Context& ctx, const std::function<void()>& writes, Success success = Success::None);

}  // namespace core
