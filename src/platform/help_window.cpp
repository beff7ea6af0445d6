/*
 * Shows the built-in manual beside three ways into it: a contents tree, a filtered index and a
 * word search. Their rows carry file names, which go to open(); that sets the page's source and
 * brings the window forward. Links in the page and the history buttons change the source by
 * themselves, so what must follow a page change hangs on sourceChanged: pageShown() notes the file
 * and followPage() selects its contents entry. The page widget answers for pages the manual lacks
 * and gives a screen reader an object for the link that Tab reached, which lasts until the next
 * link, the next page or the widget's end.
 */
#include "platform/help_window.h"

#include "platform/help_pages.h"
#include "platform/print_chooser.h"

#include <QAccessibleInterface>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTextCursor>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace platform {

namespace {

// In the contents tree and the search results this role holds one file name; in the index it holds
// a string list, since a word may lead to several pages. Read it back with the matching
// conversion.
constexpr int kFileRole = Qt::UserRole;

// Takes the colon off the folder, as a qrc URL has none in its path: "index.htm" gives
// qrc:/help/index.htm. loadResource() puts the colon back to look for the file.
QUrl pageUrl(const QString& file)
{
    QUrl url;
    url.setScheme(QStringLiteral("qrc"));
    url.setPath(QString::fromUtf16(help::kFolder).mid(1) + file);
    return url;
}

// Falls back to the file name when the page is unknown or has no title, so that a row or menu
// entry still has something to read.
QString titleOf(const QString& file)
{
    const help::Page* p = help::pages().page(file);
    return p && !p->title.isEmpty() ? p->title : file;
}

// The accessible name is passed apart from the caption because the caption holds an "&" that marks
// its Alt key.
QPushButton* command(const QString& caption, const QString& name, const QString& accessible)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setAccessibleName(accessible);
    b->setAutoDefault(false);
    return b;
}

// The buddy is what the label's Alt key focuses: "Procurar &no índice:" makes Alt+N go to the
// index box.
QLabel* caption(const QString& text, QWidget* buddy)
{
    auto* l = new QLabel(text);
    l->setBuddy(buddy);
    return l;
}

// The page's link that Tab has reached, to a reader: a link named by its text.
class AccessibleLink : public QAccessibleInterface {
public:
    // The start and end are character positions in the document now loaded, so the object means
    // nothing once another page replaces it.
    AccessibleLink(HelpPage* page, int start, int end, const QString& text, const QString& href)
        : page_(page), start_(start), end_(end), text_(text), href_(href)
    {
    }

    // The guarded pointer turns null when the page is destroyed, so a reader that still holds this
    // object sees it as invalid.
    bool isValid() const override { return page_; }
    // A link has no QObject of its own. That is why tellLink() registers this interface by hand
    // and builds the event from it rather than from an object.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return page_ ? page_->window()->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(page_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return text_;
        if (t == QAccessible::Value)
            return href_;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    // Unites the caret boxes at the link's two ends, so a link that wraps gets a box reaching from
    // one line to the other. cursorRect() counts from the viewport, hence the mapping through the
    // viewport and not the page.
    QRect rect() const override
    {
        if (!page_)
            return {};
        QTextCursor from(page_->document());
        from.setPosition(start_);
        QTextCursor to(page_->document());
        to.setPosition(end_);
        const QRect r = page_->cursorRect(from).united(page_->cursorRect(to));
        return {page_->viewport()->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    // The focus is worked out at each call: the link has it while the page does and the selection
    // is exactly this link's range. Once Tab selects another link, this one reports itself
    // unfocused.
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.linked = true;
        s.readOnly = true;
        if (page_) {
            const QTextCursor c = page_->textCursor();
            s.focused = page_->hasFocus() && c.selectionStart() == start_ && c.selectionEnd() == end_;
        }
        return s;
    }

private:
    QPointer<HelpPage> page_;
    int start_, end_;
    QString text_, href_;
};

}  // namespace

HelpPage::HelpPage(QWidget* parent) : Browser(parent)
{
    // The registered link's positions belong to the page being left.
    connect(this, &QTextBrowser::sourceChanged, this, &HelpPage::forgetLink);
}

HelpPage::~HelpPage()
{
    // QAccessible holds the registered object, not the page's child list, so it has to be released
    // here.
    forgetLink();
}

bool HelpPage::focusNextPrevChild(bool next)
{
    const bool onLink = Browser::focusNextPrevChild(next);
    // A true result can also mean that Tab went past the last link to another widget; hasFocus()
    // tells the two apart.
    if (onLink && hasFocus())
        tellLink();
    return onLink;
}

void HelpPage::tellLink()
{
    const QTextCursor c = textCursor();
    const QString href = c.charFormat().anchorHref();
    // Tab selects the whole text of the link it reaches, so without a selection or an href there
    // is no link to tell.
    if (!c.hasSelection() || href.isEmpty())
        return;
    QString text = c.selectedText();
    // selectedText() marks a new block with U+2029 and a line break with U+2028; as blanks, a link
    // broken after "Ver" reads "Ver anexo".
    text.replace(QChar::ParagraphSeparator, u' ');
    text.replace(QChar::LineSeparator, u' ');
    text = text.simplified();
    // A new object for each link: a reader tells a focus that moves to another one.
    forgetLink();
    auto* link = new AccessibleLink(this, c.selectionStart(), c.selectionEnd(), text.isEmpty() ? href : text, href);
    // Registering hands the object over to QAccessible and gives the id that forgetLink() later
    // deletes it by. It comes before the event, so that the reader can look the link up when told.
    link_ = QAccessible::registerAccessibleInterface(link);
    QAccessibleEvent focus(link, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

// An id of 0 means no link is registered; resetting it lets this run again without deleting twice.
void HelpPage::forgetLink()
{
    if (link_)
        QAccessible::deleteAccessibleInterface(link_);
    link_ = 0;
}

// Steps in just for an HTML page missing from the resources; images, styles and pages that exist
// go to the base class. The missing name is escaped because it is placed inside HTML, and the link
// to the contents is relative, so it resolves in the folder of the page asked for.
QVariant HelpPage::loadResource(int type, const QUrl& name)
{
    if (type == QTextDocument::HtmlResource && name.scheme() == QLatin1String("qrc") &&
        !QFile::exists(u':' + name.path()))
        return QStringLiteral("<html><head><title>Página não encontrada</title></head><body>"
                              "<h1>Página não encontrada</h1>"
                              "<p>O Manual de Preenchimento não tem a página “%1”.</p>"
                              "<p><a href=\"%2\">Sumário</a></p></body></html>")
            .arg(name.fileName().toHtmlEscaped(), QString::fromUtf16(help::kContents));
    return Browser::loadResource(type, name);
}

QString HelpPage::file() const
{
    return source().fileName();
}

// The pointer clears itself when the closed window is deleted, so the next call with make set
// builds a fresh one, with an empty history and the first tab showing.
HelpWindow* HelpWindow::instance(bool make)
{
    static QPointer<HelpWindow> window;
    if (!window && make)
        window = new HelpWindow;
    return window;
}

HelpWindow::HelpWindow()
{
    setObjectName(QStringLiteral("frmManual"));
    setWindowTitle(QStringLiteral("Manual de Preenchimento"));
    // Closed, it goes; the next call opens a new one. It never keeps the
    // program running after the frame has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(960, 680);

    tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tabs"));

    trvSumario = new QTreeWidget;
    trvSumario->setObjectName(QStringLiteral("trvSumario"));
    trvSumario->setAccessibleName(QStringLiteral("Sumário"));
    trvSumario->setHeaderHidden(true);
    auto* contentsTab = new QWidget;
    auto* contentsLayout = new QVBoxLayout(contentsTab);
    contentsLayout->addWidget(trvSumario);
    tabs->addTab(contentsTab, QStringLiteral("Sumário"));

    txtIndice = new QLineEdit;
    txtIndice->setObjectName(QStringLiteral("txtIndice"));
    txtIndice->setAccessibleName(QStringLiteral("Procurar no índice"));
    lstIndice = new QListWidget;
    lstIndice->setObjectName(QStringLiteral("lstIndice"));
    lstIndice->setAccessibleName(QStringLiteral("Índice"));
    auto* indexTab = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexTab);
    indexLayout->addWidget(caption(QStringLiteral("Procurar &no índice:"), txtIndice));
    indexLayout->addWidget(txtIndice);
    indexLayout->addWidget(lstIndice);
    tabs->addTab(indexTab, QStringLiteral("Índice"));

    txtPesquisa = new QLineEdit;
    txtPesquisa->setObjectName(QStringLiteral("txtPesquisa"));
    txtPesquisa->setAccessibleName(QStringLiteral("Palavras a pesquisar"));
    cmdPesquisar = command(QStringLiteral("&Pesquisar"), QStringLiteral("cmdPesquisar"), QStringLiteral("Pesquisar"));
    lstResultados = new QListWidget;
    lstResultados->setObjectName(QStringLiteral("lstResultados"));
    lstResultados->setAccessibleName(QStringLiteral("Páginas encontradas"));
    lblResultados = new QLabel;
    lblResultados->setObjectName(QStringLiteral("lblResultados"));
    lblResultados->setWordWrap(true);
    auto* searchTab = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchTab);
    searchLayout->addWidget(caption(QStringLiteral("Palavras a pes&quisar:"), txtPesquisa));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(txtPesquisa, 1);
    searchRow->addWidget(cmdPesquisar);
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(lblResultados);
    searchLayout->addWidget(lstResultados);
    tabs->addTab(searchTab, QStringLiteral("Pesquisar"));

    webPagina = new HelpPage;
    webPagina->setObjectName(QStringLiteral("webPagina"));
    webPagina->setAccessibleName(QStringLiteral("Página do manual"));

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(tabs);
    splitter->addWidget(webPagina);
    // Extra width goes to the page; the starting sizes below add up to the window's 960.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 660});
    splitter->setChildrenCollapsible(false);

    cmdVoltar = command(QStringLiteral("&Voltar"), QStringLiteral("cmdVoltar"), QStringLiteral("Voltar"));
    cmdAvancar = command(QStringLiteral("&Avançar"), QStringLiteral("cmdAvancar"), QStringLiteral("Avançar"));
    cmdSumario = command(QStringLiteral("&Sumário"), QStringLiteral("cmdSumario"), QStringLiteral("Sumário"));
    cmdImprimir = command(QStringLiteral("&Imprimir"), QStringLiteral("cmdImprimir"), QStringLiteral("Imprimir"));
    cmdFechar = command(QStringLiteral("&Fechar"), QStringLiteral("cmdFechar"), QStringLiteral("Fechar"));
    cmdVoltar->setToolTip(QStringLiteral("Volta à página vista antes (Alt+Seta para a esquerda)"));
    cmdAvancar->setToolTip(QStringLiteral("Avança à página seguinte do histórico (Alt+Seta para a direita)"));
    cmdFechar->setToolTip(QStringLiteral("Fecha o manual (Esc)"));
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {cmdVoltar, cmdAvancar, cmdSumario, cmdImprimir})
        commands->addWidget(b);
    commands->addStretch(1);
    commands->addWidget(cmdFechar);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(commands);

    // The order must be set after the layouts have placed these widgets in this window, since Qt
    // links only widgets of the same window. Each call ties one neighbour to the next, so the 13
    // widgets take 12 calls, made from first to last.
    QWidget* order[] = {tabs->tabBar(), trvSumario, txtIndice, lstIndice, txtPesquisa, cmdPesquisar, lstResultados,
                        webPagina, cmdVoltar, cmdAvancar, cmdSumario, cmdImprimir, cmdFechar};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdVoltar, &QPushButton::clicked, webPagina, &QTextBrowser::backward);
    connect(cmdAvancar, &QPushButton::clicked, webPagina, &QTextBrowser::forward);
    // The tab changes first, so that pageShown() finds the contents showing and moves their
    // selection along with the page.
    connect(cmdSumario, &QPushButton::clicked, this, [this] {
        tabs->setCurrentIndex(0);
        open(QString::fromUtf16(help::kContents));
    });
    connect(cmdImprimir, &QPushButton::clicked, this, &HelpWindow::print);
    connect(cmdFechar, &QPushButton::clicked, this, &QWidget::close);
    // Wherever the focus is, as on the page itself.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this), &QShortcut::activated, webPagina,
            &QTextBrowser::backward);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this), &QShortcut::activated, webPagina,
            &QTextBrowser::forward);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    // The history starts empty and the browser speaks up when that changes, so the first state is
    // set by hand.
    cmdVoltar->setEnabled(false);
    cmdAvancar->setEnabled(false);
    connect(webPagina, &QTextBrowser::backwardAvailable, cmdVoltar, &QWidget::setEnabled);
    connect(webPagina, &QTextBrowser::forwardAvailable, cmdAvancar, &QWidget::setEnabled);
    connect(webPagina, &QTextBrowser::sourceChanged, this, &HelpWindow::pageShown);
    // Catches up with pages opened while another tab was in front, when pageShown() left the tree
    // alone.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 0)
            followPage();
    });

    // A heading carries no file, so choosing one opens nothing.
    auto openItem = [this](QTreeWidgetItem* item) {
        const QString file = item->data(0, kFileRole).toString();
        if (!file.isEmpty())
            open(file);
    };
    // Activation covers the Enter key, the click signal a single click; the index and the results
    // are wired the same way.
    connect(trvSumario, &QTreeWidget::itemActivated, this, openItem);
    connect(trvSumario, &QTreeWidget::itemClicked, this, openItem);

    connect(txtIndice, &QLineEdit::textChanged, this, &HelpWindow::filterIndex);
    // With no match in the list there is no current item, and openEntry() accepts the null.
    connect(txtIndice, &QLineEdit::returnPressed, this, [this] { openEntry(lstIndice->currentItem()); });
    txtIndice->installEventFilter(this);
    connect(lstIndice, &QListWidget::itemActivated, this, &HelpWindow::openEntry);
    connect(lstIndice, &QListWidget::itemClicked, this, &HelpWindow::openEntry);

    connect(txtPesquisa, &QLineEdit::returnPressed, this, &HelpWindow::search);
    connect(cmdPesquisar, &QPushButton::clicked, this, &HelpWindow::search);
    auto openResult = [this](QListWidgetItem* item) { open(item->data(kFileRole).toString()); };
    connect(lstResultados, &QListWidget::itemActivated, this, openResult);
    connect(lstResultados, &QListWidget::itemClicked, this, openResult);

    fillContents();
    fillIndex();
}

// The order matters: the source is set, then the modality while the window can be hidden, then the
// window is shown, and last the anchor is sought again.
void HelpWindow::open(const QString& file, const QString& anchor)
{
    QUrl url = pageUrl(file);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    webPagina->setSource(url);
    // Over a window that blocks the others (a picker), the manual must
    // block it in turn to be usable; elsewhere it leaves the program free.
    QWidget* modal = QApplication::activeModalWidget();
    // The manual may itself be the active modal window, left so by an earlier call, and must not
    // count as a window it has to block.
    const Qt::WindowModality wanted = modal && modal != this ? Qt::ApplicationModal : Qt::NonModal;
    // Qt applies a new modality only to a hidden window, hence the hide() before it. With a picker
    // open, a visible free manual is hidden, made modal and shown again. The way back waits until
    // the window is hidden: a visible modal manual stays modal rather than flicker.
    if (windowModality() != wanted && (wanted == Qt::ApplicationModal || !isVisible())) {
        hide();
        setWindowModality(wanted);
    }
    // show() alone would leave a minimized window minimized.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    // Laid out only once shown: the place is found again at the window's size.
    if (!anchor.isEmpty())
        webPagina->scrollToAnchor(anchor);
}

// Topics go under the latest heading; those that come before the first heading stand at the top
// level. A heading is expanded after it joins the tree, as the call does nothing on an item
// outside one.
void HelpWindow::fillContents()
{
    QTreeWidgetItem* group = nullptr;
    for (const help::ContentsLine& line : help::pages().contents()) {
        if (!line.heading.isEmpty()) {
            group = new QTreeWidgetItem(trvSumario, {line.heading});
            group->setExpanded(true);
            continue;
        }
        const QString title = line.title.isEmpty() ? titleOf(line.file) : line.title;
        auto* item = group ? new QTreeWidgetItem(group, {title}) : new QTreeWidgetItem(trvSumario, {title});
        item->setData(0, kFileRole, line.file);
    }
}

// folded_ runs parallel to the index, one folded word for each entry in the same order, and must
// be filled before filterIndex() reads it by position. The empty filter then lists every entry.
void HelpWindow::fillIndex()
{
    for (const help::IndexEntry& e : help::pages().index())
        folded_ << help::folded(e.word);
    filterIndex(QString());
}

void HelpWindow::filterIndex(const QString& text)
{
    // The list holds only the entries that match: a reader counts and names
    // the list's rows, and Qt tells a row hidden from the eye in place of the
    // one shown there.
    const QString start = help::folded(text.trimmed());
    const QList<help::IndexEntry>& index = help::pages().index();
    lstIndice->clear();
    for (qsizetype i = 0; i < index.size(); ++i) {
        // Both sides are folded, so "area" and "ÁREA" alike find "Área". An empty start matches
        // everything.
        if (!folded_[i].startsWith(start))
            continue;
        auto* item = new QListWidgetItem(index[i].word, lstIndice);
        item->setData(kFileRole, index[i].files);
    }
    // With the first match current, Enter in the box opens it and the arrows move on from it.
    if (lstIndice->count() > 0) {
        lstIndice->setCurrentRow(0);
        lstIndice->scrollToItem(lstIndice->item(0));
    }
}

// Opens the page at once when the word has just one, and otherwise offers a menu of titles. The
// item may be null.
void HelpWindow::openEntry(QListWidgetItem* item)
{
    if (!item || item->isHidden())
        return;
    const QStringList files = item->data(kFileRole).toStringList();
    if (files.size() == 1) {
        open(files.first());
        return;
    }
    // A word on several pages: the reader picks one.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuPaginas"));
    menu->setAccessibleName(QStringLiteral("Páginas com “%1”").arg(item->text()));
    // popup() returns while the menu is still open, so the menu lives on the heap and is deleted
    // when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The file is captured by value because the action runs after this loop has ended.
    for (const QString& file : files)
        menu->addAction(titleOf(file), this, [this, file] { open(file); });
    // The first page is preselected for the keyboard; value(0) gives null on an empty menu, where
    // an index would fail.
    menu->setActiveAction(menu->actions().value(0));
    menu->popup(lstIndice->viewport()->mapToGlobal(lstIndice->visualItemRect(item).bottomLeft()));
}

void HelpWindow::search()
{
    // Cleared before the query is looked at, so that a blank query or one without matches leaves
    // no earlier results under the new message.
    lstResultados->clear();
    const QString query = txtPesquisa->text().trimmed();
    if (query.isEmpty()) {
        lblResultados->setText(QStringLiteral("Digite as palavras que a página deve conter."));
        return;
    }
    const QStringList found = help::pages().search(query);
    for (const QString& file : found) {
        auto* item = new QListWidgetItem(titleOf(file), lstResultados);
        item->setData(kFileRole, file);
    }
    if (found.isEmpty()) {
        lblResultados->setText(QStringLiteral("Nenhuma página contém todas as palavras."));
        return;
    }
    lblResultados->setText(found.size() == 1 ? QStringLiteral("1 página encontrada.")
                                             : QStringLiteral("%1 páginas encontradas.").arg(found.size()));
    // The focus moves just when something was found; otherwise it stays where it was, ready for
    // other words.
    lstResultados->setFocus();
    lstResultados->setCurrentRow(0);
    // Qt tells the list's focus after its first row's: the reader is told the row last.
    QAccessibleEvent told(lstResultados, QAccessible::Focus);
    // Child 0 is the first row, the one made current above.
    told.setChild(0);
    QAccessible::updateAccessibility(&told);
}

// Runs for every change of source, whether from open(), a link or the history. The file name
// leaves out the anchor, so a page opened at one of its parts still matches its contents entry.
void HelpWindow::pageShown(const QUrl& url)
{
    // The page's source is not yet set as it is announced.
    shownFile_ = url.fileName();
    // Hidden behind another tab, the contents would tell a reader their entry
    // as the page changes: they follow the page when they show.
    if (tabs->currentIndex() == 0)
        followPage();
}

void HelpWindow::followPage()
{
    QTreeWidgetItem* entry = nullptr;
    // Stops at the first match, so a page listed twice is shown at its earlier entry.
    for (QTreeWidgetItemIterator it(trvSumario); *it && !entry; ++it)
        if ((*it)->data(0, kFileRole).toString() == shownFile_)
            entry = *it;
    // Already in place, as after a click on the entry itself: selecting it again would have the
    // reader told twice.
    if (entry && entry == trvSumario->currentItem() && entry->isSelected())
        return;
    const QSignalBlocker quiet(trvSumario);
    // A page without an entry leaves nothing selected, rather than the entry of the page before.
    trvSumario->clearSelection();
    if (entry)
        trvSumario->setCurrentItem(entry);
}

// Uses the chooser given through setPrintChooser(), which is not owned here and must outlive its
// use, or else the dialog. The chooser receives the printer to set up, and a false answer prints
// nothing.
void HelpWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(webPagina->documentTitle());
    QtPrintChooser dialog;
    PrintChooser* chooser = printChooser_ ? printChooser_ : &dialog;
    if (chooser->choose(printer, this))
        webPagina->document()->print(&printer);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The arrows in the index box move through the list below it.
    if (watched == txtIndice && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            // The list gets a plain copy of the key, so Shift+Down acts as Down. The focus stays
            // in the box, and returning true keeps the key from the box itself; other keys go on
            // to it as usual.
            QKeyEvent copy(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(lstIndice, &copy);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace platform
