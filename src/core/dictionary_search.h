#pragma once

class QLineEdit;
class QListWidget;

namespace core {

struct Context;

// The keyword search of the dictionary screens, for the kind in
// gTipoPesquisa ("MatriPrima", "MatriPrimaAr", "Combs", "MaqnsEqupm",
// "Fontes"; any other value does nothing). Fills the list with every
// dictionary entry and every user item of any declaration whose name holds
// the search box's text (entry text the name, item data the code) and
// selects the first. When nothing is found it empties the box and offers to
// register a new item; on Yes it writes the next user code into the calling
// screen, turns the screen from searching to entering the item's name and
// sets gNovoCodigo. The calling screen is the core::Screen holding the box;
// its controls are found by name, and the process screen gives its kept
// keyword in its "PalavraChave" property. A failure of the search itself
// ends it silently; one while the screen is prepared is thrown.
void Pesquisar_Dicionario(Context& ctx, QLineEdit* txtPesquisa, QListWidget* lstPesquisa);

}  // namespace core
