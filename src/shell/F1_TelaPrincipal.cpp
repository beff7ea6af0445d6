/*
 * Builds and runs the home window: a menu column, links to the agency's pages and five work panels
 * that open over it. Menu clicks go through core::handled() where an action may fail, then open a
 * panel, another screen or a web page. desativamenu() and ativamenu() switch the menu off and on
 * around a work panel, and opener_ remembers which entry was clicked so that the keys can return
 * to it. instance() creates the single window and runs Form_Load(), which opens the store that
 * principal() hands out.
 */
#include "shell/F1_TelaPrincipal.h"

#include "core/context.h"
#include "core/errors.h"
#include "core/navigator.h"
#include "core/screen.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/folders.h"
#include "shell/MDIForm1.h"
#include "shell/agency.h"
#include "shell/declaration_list_panel.h"
#include "shell/export_panel.h"
#include "shell/guidance_panel.h"
#include "shell/home_rules.h"
#include "platform/form.h"
#include "shell/home_widgets.h"
#include "shell/offices_panel.h"
#include "shell/regional_formats.h"
#include "shell/suggestions_panel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPointer>

namespace shell {

namespace {

// The window deletes itself on close. This pointer then becomes null, so existing() returns null
// instead of a stale address and instance() can build a new window.
QPointer<F1_TelaPrincipal> theHome;

const QColor kBackground(215, 175, 55);
const QColor kMenuText(128, 64, 0);

// The emblem at the top of the menu column.
class Emblem : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Pulled in by 4 pixels so that the 2-pixel outline is not cut off at the widget's edge.
        const QRectF r = rect().adjusted(4, 4, -4, -4);
        p.setPen(QPen(kMenuText, 2));
        p.setBrush(QColor(250, 235, 190));
        p.drawRoundedRect(r, 10, 10);
        QFont f = font();
        f.setBold(true);
        f.setPointSizeF(15);
        p.setFont(f);
        p.setPen(QColor(60, 110, 40));
        p.drawText(r, Qt::AlignCenter, QStringLiteral("QDX"));
    }
};

// Builds one menu entry: a centred link that Tab can reach, placed inside its panel. The caller
// connects it.
LinkLabel* menuLabel(QWidget* panel, const char* name, const QString& caption, double points, bool bold,
                     int left, int top, int width, int height)
{
    auto* l = new LinkLabel(caption, panel);
    l->setObjectName(QLatin1String(name));
    // The menu's entries are walked by the keys too.
    l->setFocusPolicy(Qt::TabFocus);
    QFont f = l->font();
    f.setPointSizeF(points);
    f.setBold(bold);
    l->setFont(f);
    QPalette pal = l->palette();
    // Only the active and inactive groups are coloured. The disabled group keeps its own colour,
    // so an entry switched off by desativamenu() can look switched off.
    pal.setColor(QPalette::Active, QPalette::WindowText, kMenuText);
    pal.setColor(QPalette::Inactive, QPalette::WindowText, kMenuText);
    l->setPalette(pal);
    l->setAlignment(Qt::AlignCenter);
    l->setCursor(Qt::PointingHandCursor);
    platform::form::place(l, left, top, width, height);
    // Two-line places wrap; one-line captions keep to one line.
    if (height > 400)
        l->setWordWrap(true);
    return l;
}

HoverPanel* menuPanel(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* p = new HoverPanel(parent);
    p->setObjectName(QLatin1String(name));
    p->setFrameShape(QFrame::StyledPanel);
    p->setFrameShadow(QFrame::Raised);
    // Without this a child widget leaves its background to the parent, and the palette colour set
    // below would not be painted.
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, QColor(245, 222, 150));
    p->setPalette(pal);
    platform::form::place(p, left, top, width, height);
    return p;
}

LinkLabel* agencyLink(QWidget* parent, const char* name, const QString& caption, const QColor& colour, int left,
                      int top, int width, int height)
{
    auto* l = new LinkLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setPointSizeF(8.25);
    f.setBold(true);
    l->setFont(f);
    QPalette pal = l->palette();
    // Naming no colour group sets all of them, so a link keeps its colour even when the whole
    // window is disabled during an import.
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::form::place(l, left, top, width, height);
    return l;
}

}  // namespace

// Returns a reference to the one stored function, so a caller can replace what ending the program
// does. The default quits the application.
std::function<void()>& F1_TelaPrincipal::endProgram()
{
    static std::function<void()> end = [] { QCoreApplication::quit(); };
    return end;
}

// Only looks: unlike instance(), it does not create the window and may return null.
F1_TelaPrincipal* F1_TelaPrincipal::existing()
{
    return theHome.data();
}

// theHome is set before Form_Load() runs, so code called during the load that asks for the window
// gets this one and does not start a second. Showing it is left to the caller.
F1_TelaPrincipal* F1_TelaPrincipal::instance(core::Context& ctx)
{
    if (!theHome) {
        theHome = new F1_TelaPrincipal(ctx);
        theHome->Form_Load();
    }
    return theHome;
}

F1_TelaPrincipal::F1_TelaPrincipal(core::Context& context) : ctx(context)
{
    setObjectName(QStringLiteral("F1_TelaPrincipal"));
    setWindowTitle(QStringLiteral("QDX - Plavendo"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Lets the window receive mouse moves with no button pressed, which mouseMoveEvent() needs to
    // clear the underlines.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);
    // Sizes are written in units of 15 to the pixel: 11880 by 8490 gives 792 by 566 pixels.
    resize(11880 / 15, 8490 / 15);

    buildMenu();
    buildLinks();

    // The second argument is the panel's rank in the stack, 0 being the lowest. Each rank is also
    // its index in panels_, so the ranks must differ and fit that array.
    panel(Frame1, 0);
    panel(Picture6, 1);
    panel(suggestions, 2);
    panel(offices, 3);
    panel(frmOG, 4);
    // One-line captions keep to one line in the system font.
    platform::form::fitCaptions(this);
    // Set last, so code reaching the window through ctx.home finds the menu, the links and the
    // panel slots in place.
    ctx.home = this;
}

// Registers how a panel is built without building it. The function stored in the slot creates the
// panel, puts it in its place in the stack and records it in panels_ for those built later.
template <class T>
void F1_TelaPrincipal::panel(HomePanel<T>& slot, int rank)
{
    slot.setBuild([this, rank] {
        auto* p = new T(*this);
        // Stacked as if built with the screen, whichever is opened first.
        for (int above = rank + 1; above < int(std::size(panels_)); ++above)
            if (panels_[above]) {
                // Going under the nearest panel above is enough, as those already built are in
                // order. If rank 1 is built while 0 and 3 exist, the search passes the empty 2 and
                // stops at 3, leaving 0 lowest. With none above, the new child is already on top.
                p->stackUnder(panels_[above]);
                break;
            }
        panels_[rank] = p;
        platform::form::fitCaptions(p);
        return p;
    });
}

// Goes through built(), so asking does not create the guidance panel; one not yet built counts as
// not shown.
bool F1_TelaPrincipal::guidanceShown() const
{
    return frmOG.built() && frmOG.built()->isVisible();
}

// Clears the context's pointer only if it still refers to this window, so another one registered
// since is left alone.
F1_TelaPrincipal::~F1_TelaPrincipal()
{
    if (ctx.home == this)
        ctx.home = nullptr;
}

// Creates the emblem and the three menu panels with their entries, then connects clicks and
// hovers. All the labels must exist before the loops over menuLabels(), which would otherwise pass
// null pointers to connect().
void F1_TelaPrincipal::buildMenu()
{
    Picture5 = new Emblem(this);
    Picture5->setObjectName(QStringLiteral("Picture5"));
    platform::form::place(Picture5, 1185, 840, 1895, 1215);

    Picture1 = menuPanel(this, "Picture1", 1200, 2055, 1895, 2430);
    // More than decoration: Form_Load() takes the program's version from this label's text.
    Label20 = new QLabel(core::kVersionCaption, Picture1);
    Label20->setObjectName(QStringLiteral("Label20"));
    QFont vf = Label20->font();
    vf.setPointSizeF(8.25);
    vf.setBold(true);
    Label20->setFont(vf);
    QPalette vp = Label20->palette();
    vp.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label20->setPalette(vp);
    Label20->setAlignment(Qt::AlignCenter);
    platform::form::place(Label20, 405, 15, 1095, 195);
    lblOrintGerais = menuLabel(Picture1, "lblOrintGerais", QStringLiteral("Orientações Gerais"), 9.75, false, 210,
                               525, 1515, 225);
    Label3 = menuLabel(Picture1, "Label3", QStringLiteral("Preenchimento do Plavendo"), 9.75, false, 45, 1005, 1785,
                       540);
    Label16 = menuLabel(Picture1, "Label16", QStringLiteral("Manual de Preenchimento"), 9, false, 45, 1785, 1785, 510);

    Picture7 = menuPanel(this, "Picture7", 1200, 4485, 1895, 2430);
    Label12 = menuLabel(Picture7, "Label12", QStringLiteral("Geração do Disquete"), 9, false, 180, 75, 1515, 225);
    Label11 = menuLabel(Picture7, "Label11", QStringLiteral("Agências Ambientais"), 9, false, 165, 540, 1545, 225);
    lblImpressao = menuLabel(Picture7, "lblImpressao", QStringLiteral("Impressão"), 9, false, 555, 1005, 765, 225);
    Label13 = menuLabel(Picture7, "Label13", QStringLiteral("Sugestões"), 9, false, 570, 1470, 735, 225);
    lblImprt = menuLabel(Picture7, "lblImprt", QStringLiteral("Importação do Plavendo"), 9, false, 45, 1935, 1785,
                         555);

    Picture8 = menuPanel(this, "Picture8", 1200, 6915, 1895, 1185);
    Label8 = menuLabel(Picture8, "Label8", QStringLiteral("SAIR"), 9, true, 120, 615, 1695, 375);

    // Before what the entry opens, which may close at once and hand the keys back.
    for (LinkLabel* l : menuLabels())
        connect(l, &LinkLabel::clicked, this, [this, l] { opener_ = l; });
    connect(lblOrintGerais, &LinkLabel::clicked, this, &F1_TelaPrincipal::lblOrintGerais_Click);
    connect(Label3, &LinkLabel::clicked, this, &F1_TelaPrincipal::Label3_Click);
    connect(Label16, &LinkLabel::clicked, this, &F1_TelaPrincipal::Label16_Click);
    // Wrapped because Label12_Click() takes an optional company; from the menu it is called with
    // none.
    connect(Label12, &LinkLabel::clicked, this, [this] { Label12_Click(); });
    connect(Label11, &LinkLabel::clicked, this, &F1_TelaPrincipal::Label11_Click);
    connect(lblImpressao, &LinkLabel::clicked, this, &F1_TelaPrincipal::lblImpressao_Click);
    connect(Label13, &LinkLabel::clicked, this, &F1_TelaPrincipal::Label13_Click);
    connect(lblImprt, &LinkLabel::clicked, this, &F1_TelaPrincipal::lblImprt_Click);
    connect(Label8, &LinkLabel::clicked, this, &F1_TelaPrincipal::Label8_Click);

    for (LinkLabel* l : menuLabels())
        connect(l, &LinkLabel::hovered, this, [this, l] { hoverMenu(l); });
    // A panel covers the window beneath it, so each reports its own hover, and hoverArea() uses
    // the area to choose which underlines to clear.
    connect(Picture1, &HoverPanel::hovered, this, [this] { hoverArea(Over::Picture1); });
    connect(Picture7, &HoverPanel::hovered, this, [this] { hoverArea(Over::Picture7); });
    connect(Picture7, &HoverPanel::clicked, this, [this] { hoverArea(Over::Picture7); });
    connect(Picture8, &HoverPanel::hovered, this, [this] { hoverArea(Over::Picture8); });
}

// Creates the agency texts and links and wires them for clicks, hover and focus. Label6 is plain
// text: it has no click handler and is not among entries().
void F1_TelaPrincipal::buildLinks()
{
    const QString host = agency::host();
    Label5 = agencyLink(this, "Label5", QStringLiteral("Agência Ambiental de sua região"), Qt::red, 3390, 5940, 2940,
                        420);
    Label5->setCursor(Qt::PointingHandCursor);
    Label6 = agencyLink(this, "Label6",
                        QStringLiteral("Para saber qual a Agência Ambiental que atende a sua região consulte:"),
                        Qt::blue, 3315, 6180, 6915, 240);
    Label7 = agencyLink(this, "Label7",
                        QStringLiteral("- Na Grande São Paulo (") + host + QStringLiteral("/licenciamentoo/cep.asp)"),
                        Qt::red, 3345, 6375, 7230, 210);
    Label14 = agencyLink(this, "Label14",
                         QStringLiteral("- No Litoral ou no Interior (") + host +
                             QStringLiteral("/licenciamentoo/municipios.asp)"),
                         Qt::red, 3345, 6555, 6720, 210);
    Label2 = agencyLink(this, "Label2", QStringLiteral("http://") + host, Qt::red, 8055, 5220, 2655, 390);
    Label2->setCursor(Qt::PointingHandCursor);
    // Drawn once: both links and every hover share it.
    linkCursor_ = rightArrowCursor();
    for (LinkLabel* l : {Label7, Label14}) {
        // Set here as the starting cursor; hoverAgencyLink() picks again on each hover, since the
        // guidance panel may have opened or closed meanwhile.
        l->setCursor(linkCursor_);
        connect(l, &LinkLabel::hovered, this, [this, l] { hoverAgencyLink(l); });
    }
    // Runs once the four links exist: linksTakeTab() skips null links, and one created later would
    // miss the Tab policy.
    linksTakeTab(true);
    for (LinkLabel* l : entries())
        connect(l, &LinkLabel::focusEntered, this, [this, l] { focusLink(l); });
    // Connected before the actions below, since Qt runs slots in the order they were connected and
    // opener_ must be set before a panel opens.
    for (LinkLabel* l : {Label2, Label5, Label7, Label14})
        connect(l, &LinkLabel::clicked, this, [this, l] { opener_ = l; });
    // Opens the same offices panel as the menu's Label11.
    connect(Label5, &LinkLabel::clicked, this, &F1_TelaPrincipal::Label11_Click);
    connect(Label7, &LinkLabel::clicked, this, &F1_TelaPrincipal::Label7_Click);
    connect(Label14, &LinkLabel::clicked, this, &F1_TelaPrincipal::Label14_Click);
    connect(Label2, &LinkLabel::clicked, this, &F1_TelaPrincipal::Label2_Click);
}

void F1_TelaPrincipal::Form_Load()
{
    // The program's own regional formats; a failure is reported and the load goes on.
    core::handled(ctx, [&] {
        core::Corrigir_Data(ctx);
        core::Corrigir_Hora(ctx);
    });
    // A store that cannot be opened ends the load: the version stays empty.
    // The frame has just opened and checked the same file; this connection
    // reads the schema when first used.
    if (!core::handled(ctx, [&] {
            dbPrincipal = std::make_unique<platform::Database>(platform::storePath(),
                                                               platform::Database::Mode::OpenExisting,
                                                               platform::Database::Schema::ReadOnFirstUse);
        }))
        return;
    // Reached only when the store has opened, so a version that is set also means that principal()
    // has a connection to give.
    setVersion(home_rules::versionFromLabel(Label20->text()));
}

// Throws the "object not set" error when Form_Load() could not open the store, or after
// Label8_Click() has closed it. Callers need no null check but must be ready for the exception.
platform::Database& F1_TelaPrincipal::principal()
{
    if (!dbPrincipal)
        throw core::ProgramError(core::kErrObjectNotSet,
                                 QStringLiteral("Variável de objeto ou variável do bloco With não definida"));
    return *dbPrincipal;
}

// The single list behind enabling, hover, focus look and opener_. An entry left out would stay
// enabled while a work panel is open and would not get the keys back afterwards.
QList<LinkLabel*> F1_TelaPrincipal::menuLabels() const
{
    return {lblOrintGerais, Label3, Label16, Label11, Label12, lblImpressao, Label13, lblImprt, Label8};
}

// Disables the menu entries but only takes the agency links out of the Tab order; those still
// answer the mouse.
void F1_TelaPrincipal::desativamenu()
{
    for (LinkLabel* l : menuLabels())
        l->setEnabled(false);
    linksTakeTab(false);
}

// The nine menu entries plus the four links, which is everything on the window itself that
// focusLink() serves.
QList<LinkLabel*> F1_TelaPrincipal::entries() const
{
    return menuLabels() + QList<LinkLabel*>{Label2, Label5, Label7, Label14};
}

// Undoes desativamenu() and, where needed, rescues the keyboard focus. Enabling comes first,
// because the test of opener_ below requires an entry that is enabled and takes Tab.
void F1_TelaPrincipal::ativamenu()
{
    for (LinkLabel* l : menuLabels())
        l->setEnabled(true);
    linksTakeTab(true);
    // A work panel hidden with the keys in it (its "Tela inicial") hands them
    // back to the entry that opened it, else to the menu's first: a hidden
    // control would keep them, and be the last a reader heard of.
    QWidget* focus = QApplication::focusWidget();
    // Focus is moved only when it sits in a hidden control of this window. No focus, focus in
    // another window or focus on a visible control is left as it is.
    if (!focus || !isAncestorOf(focus) || focus->isVisible())
        return;
    // A remembered entry that is hidden, disabled or out of the Tab order cannot usefully take the
    // keys, so lblOrintGerais stands in.
    LinkLabel* back = opener_ && opener_->isVisible() && opener_->isEnabled() &&
                              (opener_->focusPolicy() & Qt::TabFocus)
                          ? opener_
                          : lblOrintGerais;
    back->setFocus(Qt::OtherFocusReason);
}

void F1_TelaPrincipal::linksTakeTab(bool take)
{
    // The links are reached by Tab with the menu's entries; a work panel
    // open keeps Tab going round its own controls.
    for (LinkLabel* l : {Label2, Label5, Label7, Label14})
        if (l)
            l->setFocusPolicy(take ? Qt::TabFocus : Qt::NoFocus);
}

// Underlines the entry under the pointer and clears every other link of the window, panels
// included. lblImpressao is the exception: it is underlined without clearing the rest.
void F1_TelaPrincipal::hoverMenu(LinkLabel* label)
{
    if (label == lblImpressao) {
        label->setUnderline(true);
        return;
    }
    for (LinkLabel* l : findChildren<LinkLabel*>())
        l->setUnderline(false);
    label->setUnderline(true);
}

void F1_TelaPrincipal::focusLink(LinkLabel* label)
{
    // The keys take over from the pointer: no other link keeps the look
    // the pointer gave it, and a menu entry reached shows as one pointed at.
    for (LinkLabel* l : findChildren<LinkLabel*>())
        if (l != label)
            l->setUnderline(false);
    // Only menu entries are underlined on focus; for the four agency links this clears the
    // underline.
    label->setUnderline(menuLabels().contains(label));
}

// Clears the menu's underlines when the pointer is over an area rather than an entry, apart from
// those the area keeps. Over Picture8, for example, only lblImpressao may stay underlined; over
// Picture1, lblImpressao and lblImprt may. It never adds an underline.
void F1_TelaPrincipal::hoverArea(Over area)
{
    for (LinkLabel* l : menuLabels()) {
        const bool keep = (area == Over::Background && l == lblOrintGerais) ||
                          (area == Over::Picture1 && (l == lblImpressao || l == lblImprt)) ||
                          (area == Over::Picture7 && l == lblImprt) || (area == Over::Picture8 && l == lblImpressao);
        if (!keep)
            l->setUnderline(false);
    }
}

// Shows the plain arrow while the guidance panel is visible, matching Label7_Click() and
// Label14_Click(), which do nothing then.
void F1_TelaPrincipal::hoverAgencyLink(LinkLabel* label)
{
    label->setCursor(guidanceShown() ? QCursor(Qt::ArrowCursor) : linkCursor_);
}

void F1_TelaPrincipal::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    // Moves that reach the window itself are over its background, since the menu panels report
    // their own hover.
    hoverArea(Over::Background);
}

// Chooses the help page from the panel that is visible, testing in a fixed order in which guidance
// wins. Frame1 serves three tasks, so TipoLista decides: "imp" gives the printing page, "sug" the
// suggestions page and any other value the export page. With no panel visible, the home page is
// used.
QString F1_TelaPrincipal::helpTopic() const
{
    // Accepts null, as built() gives for a panel that has not been opened yet.
    const auto shown = [](const QWidget* panel) { return panel && panel->isVisible(); };
    if (guidanceShown())
        return QStringLiteral("tela_inicial.htm");
    if (shown(Picture6.built()))
        return QStringLiteral("exportacao.htm");
    if (shown(Frame1.built())) {
        if (TipoLista == QLatin1String("imp"))
            return QStringLiteral("impressao.htm");
        if (TipoLista == QLatin1String("sug"))
            return QStringLiteral("sugestoes.htm");
        return QStringLiteral("exportacao.htm");
    }
    if (shown(suggestions.built()))
        return QStringLiteral("sugestoes.htm");
    if (shown(offices.built()))
        return QStringLiteral("agencias_ambientais.htm");
    return QStringLiteral("tela_inicial.htm");
}

// The guidance panel shares its page with the bare home window; the part name tells the two apart.
QString F1_TelaPrincipal::helpPart() const
{
    return guidanceShown() ? QStringLiteral("frmOG") : QString();
}

void F1_TelaPrincipal::keyPressEvent(QKeyEvent* event)
{
    // Only F1 with no modifier asks for help; other keys go on to the base class.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        core::showHelp(ctx, helpTopic(), helpPart());
        return;
    }
    QWidget::keyPressEvent(event);
}

// Closing the home window closes the main frame too, if there is one. The attribute set in the
// constructor then deletes this window once the close is accepted.
void F1_TelaPrincipal::closeEvent(QCloseEvent* event)
{
    if (MDIForm1* frame = MDIForm1::instance())
        frame->close();
    QWidget::closeEvent(event);
}

// The company, when given, is passed on to the export list; the menu gives none.
void F1_TelaPrincipal::Label12_Click(std::optional<core::CompanyCode> current)
{
    core::handled(ctx, [&] { Frame1->openForExport(current); });
}

void F1_TelaPrincipal::lblImpressao_Click()
{
    core::handled(ctx, [&] { Frame1->openForPrint(); });
}

void F1_TelaPrincipal::Label13_Click()
{
    core::handled(ctx, [&] { Frame1->openForSuggestions(); });
}

void F1_TelaPrincipal::Label11_Click()
{
    offices->open();
}

void F1_TelaPrincipal::lblOrintGerais_Click()
{
    core::handled(ctx, [&] { frmOG->open(); });
}

// Opens the filling-in screen beside the home window, then brings the frame to the front, as the
// home window stays open and could cover it.
void F1_TelaPrincipal::Label3_Click()
{
    core::handled(ctx, [&] {
        ctx.navigator->show(core::ScreenId::frmQDX, /*beside=*/true);
        if (MDIForm1* frame = MDIForm1::instance()) {
            frame->raise();
            frame->activateWindow();
        }
    });
}

void F1_TelaPrincipal::Label16_Click()
{
    // Asks for the help without a topic, unlike F1, which passes the page of the visible panel.
    core::showHelp(ctx, QString());
}

// Clears the work panels away, switches the menu off and opens the import screen. When the
// navigator has no such screen, a message is shown and ativamenu() gives the menu back before
// returning.
void F1_TelaPrincipal::lblImprt_Click()
{
    core::handled(ctx, [&] {
        suggestions->hide();
        offices->hide();
        Frame1->hide();
        desativamenu();
        core::Screen* import = ctx.navigator->create(core::ScreenId::frmImportacao);
        if (!import) {
            ctx.dialogs->msgBox(QStringLiteral("A importação do Plavendo ainda não está disponível nesta versão."),
                                platform::Buttons::Ok, platform::Icon::Information, platform::kProgramTitle);
            ativamenu();
            return;
        }
        // Nothing on the home screen reacts while the import is open.
        connect(import, &QObject::destroyed, this, [this] { setEnabled(true); });
        import->move(mapToGlobal(QPoint(3160 / 15, 1680 / 15)));
        import->show();
        import->activate();
        // Disabling the whole window also stops the agency links, which desativamenu() leaves open
        // to the mouse.
        setEnabled(false);
    });
}

// Ends the program in order: the store's connection is closed, then the frame, and last the
// function from endProgram() is run.
void F1_TelaPrincipal::Label8_Click()
{
    // Closing a connection that is not open does nothing, so the program always ends.
    dbPrincipal.reset();
    if (MDIForm1* frame = MDIForm1::instance())
        frame->close();
    // The first pair of parentheses fetches the stored function, the second calls it.
    endProgram()();
}

// Common way out to the agency's site: the path is turned into a page address and opened, with
// errors handled as for the menu.
void F1_TelaPrincipal::openAgencyPage(const QString& path)
{
    core::handled(ctx, [&] { agency::open(ctx, agency::page(path)); });
}

// Ignored while the guidance panel is visible; Label2_Click() has no such condition.
void F1_TelaPrincipal::Label7_Click()
{
    if (!guidanceShown())
        openAgencyPage(QStringLiteral("/licenciamentoo/cep.asp"));
}

void F1_TelaPrincipal::Label14_Click()
{
    if (!guidanceShown())
        openAgencyPage(QStringLiteral("/licenciamentoo/municipios.asp"));
}

void F1_TelaPrincipal::Label2_Click()
{
    openAgencyPage(QString());
}

}  // namespace shell
