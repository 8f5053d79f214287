/*
 * Holds the listing window's one table of commands and turns a command's keys into shortcuts. Each
 * row joins the bar button's data (object name, caption, tooltip, picture) with its menu text,
 * keys, grid-menu group, the window's handler and, for some, when and by which member it is
 * enabled. The row order is at once the bar's left-to-right order and the menu's, so moving a row
 * moves both. The table takes pointers to TFrmTarvinel's members, which the window lets only its
 * befriended function reach.
 */
#include "ui/ListingCommands.h"

#include "ui/Pictures.h"
#include "ui/UnitDespTarvinel.h"

namespace listingcommands {

namespace {

using enum Group;
using enum Enabled;
using W = TFrmTarvinel;

// Both combinations default to Qt::Key_unknown and the standard key to UnknownKey, so shortcuts
// gives none.
constexpr Keys kNoKeys{};

// The second combination defaults to Qt::Key_unknown, which shortcuts skips, so a command with one
// key gets one shortcut.
constexpr Keys keys(QKeyCombination first, QKeyCombination second = Qt::Key_unknown)
{
    return {.combinations = {first, second}};
}

// Leaves the combinations empty; shortcuts takes the standard key before looking at them.
constexpr Keys standard(QKeySequence::StandardKey key)
{
    return {.standard = key};
}

} // namespace

// Inside the function that the window befriends, which alone reaches its handlers.
std::span<const Command> table()
{
    // The entries the clerks know first lead the grid menu, the later ones follow in their groups.
    static const Command commands[] = {
        {"SpeedButton1", u"Crear &Arch.", nullptr, u"Crear archivo de texto para Tarvinel",
         pictures::createFile, keys(Qt::CTRL | Qt::Key_S), None, &W::SpeedButton1Click},
        {"SpeedButton3", u"&Tarvinel", nullptr, u"Entra a la Página de Tarvinel", pictures::webSite, kNoKeys,
         None, &W::SpeedButton3Click},
        {"SpeedButton5", u"E&xcel", nullptr, u"Envia archivo a Excel", pictures::spreadsheet, kNoKeys, None,
         &W::SpeedButton5Click},
        {"SpeedButton6", u"&Modificar", u"Modificar", u"Modificar datos de un empleado", pictures::modify,
         kNoKeys, Lines, &W::SpeedButton6Click},
        {"SpeedButton7", u"&Eliminar", u"Eliminar", u"Eliminar línea", pictures::remove, kNoKeys, Lines,
         &W::SpeedButton7Click},
        {nullptr, nullptr, u"Agregar", nullptr, nullptr, kNoKeys, Lines, &W::Agregar1Click},
        {nullptr, nullptr, u"Buscar", nullptr, nullptr, keys(Qt::CTRL | Qt::Key_F), Search, &W::Buscar1Click},
        {nullptr, nullptr, u"Deshacer", nullptr, nullptr, keys(Qt::CTRL | Qt::Key_Z), History,
         &W::Deshacer1Click, WithState, &W::canUndo},
        {nullptr, nullptr, u"Rehacer", nullptr, nullptr,
         keys(Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z), History, &W::Rehacer1Click, WithState,
         &W::canRedo},
        {nullptr, nullptr, u"Copiar", nullptr, nullptr, standard(QKeySequence::Copy), Cells,
         &W::Copiar1Click},
        {nullptr, nullptr, u"Pegar", nullptr, nullptr, standard(QKeySequence::Paste), Cells, &W::Pegar1Click},
        {nullptr, nullptr, u"Reemplazar", nullptr, nullptr, keys(Qt::CTRL | Qt::Key_H), Cells,
         &W::Reemplazar1Click},
        {"SpeedButton2", u"C&ódigos", nullptr, u"Modifica códigos de Tarvinel", pictures::codes, kNoKeys,
         None, &W::SpeedButton2Click},
        {"SpeedButton9", u"Masi&va", nullptr, u"Modificación masiva", pictures::massive, kNoKeys, None,
         &W::SpeedButton9Click},
        {"SpeedButton11", u"2° Contra.", nullptr, u"Asigna segundos contratos", pictures::secondContract,
         kNoKeys, None, &W::SpeedButton11Click},
        {"SpeedButton12", u"O&bservaciones", u"Observaciones", u"Lista de observaciones",
         pictures::observations, kNoKeys, Observations, &W::Observaciones1Click},
        {nullptr, nullptr, u"Descartar observación", nullptr, nullptr, kNoKeys, Observations,
         &W::Descartar1Click, InMenu, &W::currentCellHasNote},
        {nullptr, nullptr, u"Realinear", nullptr, nullptr, kNoKeys, Observations, &W::Realinear1Click,
         WithState, &W::hasSlip},
        {nullptr, nullptr, u"Corregir", nullptr, nullptr, keys(Qt::Key_F9), Fixes, &W::Corregir1Click, InMenu,
         &W::currentCellHasFix},
        {nullptr, nullptr, u"Corregir todas", nullptr, nullptr, keys(Qt::SHIFT | Qt::Key_F9), Fixes,
         &W::CorregirTodas1Click, InMenu, &W::currentCellHasFix},
        {nullptr, nullptr, u"Sólo líneas con observaciones", nullptr, nullptr,
         keys(Qt::CTRL | Qt::SHIFT | Qt::Key_O), Filters, &W::SoloObservadas1Click, Always, nullptr, true},
        {nullptr, nullptr, u"Sólo líneas con observaciones en este campo", nullptr, nullptr,
         keys(Qt::CTRL | Qt::ALT | Qt::Key_O), Filters, &W::SoloCampo1Click, Always, nullptr, true},
        {nullptr, nullptr, u"Comparar con...", nullptr, nullptr, kNoKeys, Months, &W::Comparar1Click},
        {nullptr, nullptr, u"Guardar receta...", nullptr, nullptr, kNoKeys, Months, &W::GuardarReceta1Click},
        {nullptr, nullptr, u"Aplicar receta...", nullptr, nullptr, kNoKeys, Months, &W::AplicarReceta1Click},
        {"SpeedButton8", nullptr, nullptr, u"Ayuda", pictures::help, standard(QKeySequence::HelpContents),
         None, &W::SpeedButton8Click},
        {"SpeedButton10", nullptr, nullptr, u"Acerca de...", pictures::about, kNoKeys, None,
         &W::SpeedButton10Click},
        {"SpeedButton4", nullptr, nullptr, u"Cerrar esta pantalla", pictures::exit, kNoKeys, None,
         &W::SpeedButton4Click},
    };
    // The array is static, so the span stays valid for the whole run. Rows whose button is nullptr
    // appear only in the grid menu; rows whose text is nullptr (Ayuda, Acerca de..., Cerrar esta
    // pantalla and the bar-only buttons) appear only on the bar. Only the two filter rows are
    // checkable, and only the rows marked WithState or InMenu carry an enabledWhen member to ask.
    return commands;
}

// A standard key wins: its combinations are not read even when set.
QList<QKeySequence> shortcuts(const Keys &keys)
{
    // The first binding only, as QKeySequence makes it: Copy is Ctrl+C, and not also Ctrl+Insert.
    if (keys.standard != QKeySequence::UnknownKey)
        return {QKeySequence(keys.standard)};
    // Stays empty for kNoKeys, which leaves the command without a shortcut.
    QList<QKeySequence> sequences;
    for (const QKeyCombination combination : keys.combinations) {
        // Unused slots hold Qt::Key_unknown: keys(Ctrl+Y, Ctrl+Shift+Z) gives two sequences,
        // keys(F9) gives one.
        if (combination.key() != Qt::Key_unknown)
            sequences.append(QKeySequence(combination));
    }
    return sequences;
}

} // namespace listingcommands
