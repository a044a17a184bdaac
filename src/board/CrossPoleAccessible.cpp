// SPDX-License-Identifier: GPL-3.0-or-later
// The board's accessible table, its cells and headers, and the events they send.

#include "CrossPoleAccessible.h"

#include <bitset>
#include <unordered_map>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QStringList>

#include "CrossPole.h"
#include "GameSession.h"
#include "LineCheck.h"
#include "LineRuns.h"

// Exposes the puzzle board to assistive technology as a table of cells with row and column
// headers. A factory makes one table per board widget; it follows the board's cursor and the
// session's signals and compares the model with the marks it last told, so that name changes go
// out for cells that really differ. Solved lines, hints and other announcements are stored as a
// description text and signalled on the cell under the cursor, or on the board when there is none.
// While nobody listens, changes merely mark the table stale, and the next change heard compares
// the whole board. The free functions build the spoken texts from the model.
std::function<void(QAccessibleEvent *)> AccessibleEventTap;

namespace {

// The texts' translation context.
class CrossPoleAccessible {
    // Gives the class a static tr() whose context is the class name; the QT_TRANSLATE_NOOP entries
    // in ColourName spell out the same context, so the two must be renamed together.
    Q_DECLARE_TR_FUNCTIONS(CrossPoleAccessible)
};

// Guards the costly work: without an active accessibility client or a tap no events are built and
// no lines are checked.
bool Listening() {
    return QAccessible::isActive() || AccessibleEventTap;
}

void Send(QAccessibleEvent &e) {
    // The tap gets the event first and independently of Qt, so events can be observed even when no
    // accessibility client is active.
    if (AccessibleEventTap)
        AccessibleEventTap(&e);
    QAccessible::updateAccessibility(&e);
}

class TBoardAccessible;

// One grid cell, or one line's header (Column 0 a row header, Row 0 a column header).
class TCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    TCellAccessible(TBoardAccessible *table, int column, int row)
        : FTable(table), FColumn(column), FRow(row) {}
    bool IsHeader() const { return FColumn == 0 || FRow == 0; }
    bool isValid() const override;
    // A cell has no QObject behind it, so Qt cannot find its interface by object; it is known by
    // the id it gets when TBoardAccessible::Cell registers it.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override {
        return FColumn == 0 ? QAccessible::RowHeader
               : FRow == 0  ? QAccessible::ColumnHeader
                            : QAccessible::Cell;
    }
    QAccessible::State state() const override;
    // Headers do not offer the table cell interface: their column or row index would come out as
    // -1, because the indexes are the 1-based position less one.
    void *interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface && !IsHeader()
                   ? static_cast<QAccessibleTableCellInterface *>(this)
                   : nullptr;
    }
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    int columnIndex() const override { return FColumn - 1; }
    int rowIndex() const override { return FRow - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override;

  private:
    // Not owned. The table deletes its cells in its destructor, so the pointer holds for the
    // cell's whole life.
    TBoardAccessible *FTable;
    int FColumn, FRow;
};

// The board: a table of WidthCr x HeightCr cells, row after row, then the row headers, then the
// column headers. Cells are made when asked for and live as long as the board's puzzle size.
class TBoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit TBoardAccessible(TCrossPole *pole) : QAccessibleWidget(pole, QAccessible::Table) {
        FWidth = pole->WidthCr();
        FHeight = pole->HeightCr();
        // The pole is the connection's context, but the lambda captures this table, which may go
        // before the pole does; the link is therefore kept and cut in the destructor.
        FCursorLink =
            QObject::connect(pole, &TCrossPole::CursorMoved, pole, [this] { CursorMoved(); });
        Tables().insert(pole, this);
        Link();
        Resync();
        // Must come after Link, which marks the table stale. Resync has just read the marks and
        // solved flags, so the first change can be told cell by cell.
        FStale = false;
    }
    ~TBoardAccessible() override {
        // The lambdas hold a pointer to this table while the pole and the session may live on, so
        // a signal arriving after destruction would call into freed memory if the links stayed.
        QObject::disconnect(FCursorLink);
        for (QMetaObject::Connection &c : FSessionLinks)
            QObject::disconnect(c);
        Tables().remove(widget());
        DropCells();
    }
    // The tables made so far, by their board.
    static QHash<const QObject *, TBoardAccessible *> &Tables() {
        // Lets AccessibleSessionChanged find an existing table without asking Qt for the
        // interface, which would create one. The constructor and destructor keep the entries in
        // step with the tables alive.
        static QHash<const QObject *, TBoardAccessible *> tables;
        return tables;
    }
    // Follows the changes of the session the board shows now.
    void Link() {
        // Called again whenever the board gets another session: without the disconnect the old
        // session would go on reporting into this table. On the first call the connections are
        // empty and disconnecting them does nothing.
        for (QMetaObject::Connection &c : FSessionLinks)
            QObject::disconnect(c);
        TCrossPole *pole = Pole();
        TGameSession *s = &pole->Session();
        FSessionLinks[0] = QObject::connect(s, &TGameSession::Changed, pole,
                                            [this](const TGameChange &ch) { Changed(ch); });
        FSessionLinks[1] = QObject::connect(s, &TGameSession::Loaded, pole, [this] {
            // A newly loaded puzzle may have another size, so a listener gets a full reset at
            // once. Otherwise the stale flag defers it: the next change heard goes through
            // CellsChanged, which resets if the size differs.
            if (Listening())
                Reset();
            else
                FStale = true;
        });
        FSessionLinks[2] = QObject::connect(s, &TGameSession::Completed, pole, [this] {
            if (Listening())
                Announce(SolvedAnnouncement());
        });
        // The marks last told belong to the session shown before, so they are no basis for telling
        // single changes of this one.
        FStale = true;
    }
    TCrossPole *Pole() const { return static_cast<TCrossPole *>(widget()); }
    int W() const { return FWidth; }
    int H() const { return FHeight; }

    // The interface of cell (column, row) from 1, or of a header (see TCellAccessible).
    QAccessibleInterface *Cell(int column, int row) const {
        // Positions run from 0, which stands for a header, up to the size; the corner (0, 0)
        // belongs to no line and has no interface. Callers rely on null for anything outside.
        if (column < 0 || row < 0 || column > FWidth || row > FHeight || (column == 0 && row == 0))
            return nullptr;
        // Rows go up to 100, so a factor of 101 keeps the keys unique and reversible: column 3,
        // row 7 gives 310, and indexOfChild gets back 310 / 101 = 3 and 310 % 101 = 7.
        const int key = column * 101 + row;
        auto it = FCells.find(key);
        if (it != FCells.end())
            return QAccessible::accessibleInterface(it->second);
        auto *cell = new TCellAccessible(const_cast<TBoardAccessible *>(this), column, row);
        // Registering hands the object to Qt's accessibility cache, which owns it from then on;
        // the table keeps just the id and frees the cell through it in DropCells.
        FCells[key] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }
    QAccessibleInterface *FocusedCell() const {
        const QPoint c = Pole()->CursorCell();
        // A hidden cursor is reported as (-1, -1), so one coordinate is enough to tell that no
        // cell has the focus.
        return c.x() > 0 ? Cell(c.x(), c.y()) : nullptr;
    }
    QString Announcement() const { return FAnnouncement; }

    // --- QAccessibleInterface ---------------------------------------------------------------
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return CrossPoleAccessible::tr("Поле кроссворда");
        if (t == QAccessible::Description) {
            // With the cursor shown the announcement is the description of the cell under it
            // (TCellAccessible::text), and the board keeps its usage text; without a cursor the
            // board itself has to carry the announcement.
            if (!FAnnouncement.isEmpty() && !FocusedCell())
                return FAnnouncement;
            return CrossPoleAccessible::tr(
                       "Столбцов: %1, строк: %2. Стрелки ведут курсор, пробел закрашивает, X "
                       "ставит крестик, ? — вопрос")
                .arg(FWidth)
                .arg(FHeight);
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return FWidth * FHeight + FWidth + FHeight; }
    QAccessibleInterface *child(int i) const override {
        // The index order must stay the inverse of indexOfChild. On a board 15 wide and 10 high,
        // child 17 is column 17 % 15 + 1 = 3, row 17 / 15 + 1 = 2; the row headers are 150 to 159
        // and the column headers 160 to 174.
        const int cells = FWidth * FHeight;
        if (i < 0)
            return nullptr;
        if (i < cells)
            return Cell(i % FWidth + 1, i / FWidth + 1);
        if (i < cells + FHeight)
            return Cell(0, i - cells + 1);
        if (i < childCount())
            return Cell(i - cells - FHeight + 1, 0);
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        // Searches the cells made so far, since an interface that was not handed out by Cell
        // cannot be a child. Continuing the 15 x 10 example, column 3, row 2 gives (2 - 1) * 15 +
        // 3 - 1 = 17.
        for (const auto &[key, id] : FCells)
            if (QAccessible::accessibleInterface(id) == child) {
                const int c = key / 101, r = key % 101;
                if (c == 0)
                    return FWidth * FHeight + r - 1;
                if (r == 0)
                    return FWidth * FHeight + FHeight + c - 1;
                return (r - 1) * FWidth + c - 1;
            }
        return -1;
    }
    QAccessibleInterface *focusChild() const override { return FocusedCell(); }
    QAccessibleInterface *childAt(int x, int y) const override {
        // Clients give screen coordinates, the board's hit test wants its own. A point that hits
        // no grid cell yields null, so headers are not found by position.
        const QPoint p = Pole()->mapFromGlobal(QPoint(x, y));
        const QPoint c = Pole()->CellAtPoint(p.x(), p.y());
        return c.x() > 0 && c.y() > 0 ? Cell(c.x(), c.y()) : nullptr;
    }
    void *interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // --- QAccessibleTableInterface ----------------------------------------------------------
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override {
        // The interface counts from 0 and passes the row first. Negative indexes are refused here
        // because -1 would become 0 after the shift and select a header; Cell refuses those that
        // are too large.
        return row >= 0 && column >= 0 ? Cell(column + 1, row + 1) : nullptr;
    }
    int columnCount() const override { return FWidth; }
    int rowCount() const override { return FHeight; }
    QString columnDescription(int column) const override {
        return LineHeaderText(*Pole(), 2, column + 1);
    }
    QString rowDescription(int row) const override { return LineHeaderText(*Pole(), 1, row + 1); }
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

    // --- what the session tells ---------------------------------------------------------------
    void Changed(const TGameChange &ch);
    void CellChanged(int column, int row);
    void CellsChanged();
    void Reset();
    void Announce(const QString &text);

  private:
    int FWidth = 0, FHeight = 0;
    // Interface ids by the key of Cell. Mutable because the const query methods create cells on
    // first request.
    mutable std::unordered_map<int, QAccessible::Id> FCells;
    QMetaObject::Connection FCursorLink;
    QMetaObject::Connection FSessionLinks[3];
    // Changes went by unseen (nobody listened, another session): the marks as last told are
    // not the marks before the next change.
    bool FStale = false;
    QStringList FPending; // the lines a change solved
    QString FAnnouncement;
    // Indexed [column - 1][row - 1] like the model's Cell; it is sized for the largest board, 100
    // x 100, and the part beyond FWidth and FHeight is not used.
    uint8_t FSeen[100][100] = {}; // the marks as last told
    std::bitset<100> FRowSolved, FColSolved;

    void DropCells() {
        // Deleting by id destroys the interface objects too, so pointers obtained from Cell before
        // this call must not be used after it.
        for (const auto &[key, id] : FCells)
            QAccessible::deleteAccessibleInterface(id);
        FCells.clear();
    }
    void Resync() {
        // Takes the model's present state as already told, without sending anything. FWidth and
        // FHeight must match the model before the call, as they bound the loops.
        const TCrossModel &m = Pole()->Model();
        for (int x = 0; x < FWidth; ++x)
            for (int y = 0; y < FHeight; ++y)
                FSeen[x][y] = m.Cell(x, y);
        for (int r = 1; r <= FHeight; ++r)
            FRowSolved[size_t(r - 1)] = LineSolved(m, 1, r);
        for (int c = 1; c <= FWidth; ++c)
            FColSolved[size_t(c - 1)] = LineSolved(m, 2, c);
    }
    void CursorMoved() {
        // A cursor moved while the board lacks the keyboard focus is not reported, since a focus
        // event would draw the reader away from the widget that has it. A hidden cursor gives no
        // cell and sends nothing either.
        if (!Listening() || !Pole()->hasFocus())
            return;
        if (QAccessibleInterface *cell = FocusedCell()) {
            QAccessibleEvent e(cell, QAccessible::Focus);
            Send(e);
        }
    }
    void NameChanged(int column, int row) {
        if (QAccessibleInterface *cell = Cell(column, row)) {
            QAccessibleEvent e(cell, QAccessible::NameChanged);
            Send(e);
        }
    }
    // The line's solved flag from the marks; true when it has just become solved.
    bool LineNowSolved(int area, int line) {
        // The flag is updated in both directions: a line that is spoilt and then solved again is
        // announced again, while a second changed cell in a line already solved stays silent.
        std::bitset<100> &flags = area == 1 ? FRowSolved : FColSolved;
        const bool was = flags[size_t(line - 1)];
        const bool now = LineSolved(Pole()->Model(), area, line);
        flags[size_t(line - 1)] = now;
        return now && !was;
    }
};

void TBoardAccessible::Changed(const TGameChange &ch) {
    if (!Listening()) {
        // The marks are not followed while nobody listens, so FSeen falls behind; the flag makes
        // the next change heard compare the whole board instead of trusting its list of cells.
        FStale = true;
        return;
    }
    // The listed cells suffice only if FSeen was current before this change and the size is the
    // same. In the other cases the whole board is compared, which also keeps a bulk change from
    // announcing each line it solves.
    if (FStale || ch.Board.AllCells || FWidth != Pole()->WidthCr() ||
        FHeight != Pole()->HeightCr()) {
        FStale = false;
        CellsChanged();
    } else {
        for (const QPoint &c : ch.Board.Cells)
            CellChanged(c.x(), c.y());
    }
    // A header's name contains the number of clues done, and striking out a clue can alter it.
    if (ch.Strike.Changed)
        if (QAccessibleInterface *header =
                ch.Strike.Area == 1 ? Cell(0, ch.Strike.Line) : Cell(ch.Strike.Line, 0)) {
            QAccessibleEvent e(header, QAccessible::NameChanged);
            Send(e);
        }
    // One announcement for the whole change, what the player asked for first.
    if (ch.HintCell != QPoint(0, 0))
        FPending.prepend(HintAnnouncement(Pole()->Model(), ch.HintCell.x(), ch.HintCell.y()));
    if (!FPending.isEmpty())
        Announce(FPending.join(QStringLiteral(". ")));
    // The list serves a single change; left filled, its lines would be announced again with the
    // next one.
    FPending.clear();
}

void TBoardAccessible::CellChanged(int column, int row) {
    if (column < 1 || row < 1 || column > FWidth || row > FHeight)
        return;
    const uint8_t code = Pole()->Model().Cell(column - 1, row - 1);
    // Drops cells listed twice or set to the mark they already had, so a client does not hear the
    // same name again.
    if (FSeen[column - 1][row - 1] == code)
        return;
    FSeen[column - 1][row - 1] = code;
    NameChanged(column, row);
    // Both directions are checked for each changed cell, which keeps both sets of solved flags
    // current; one mark can complete its row and its column and then adds two texts.
    if (LineNowSolved(1, row))
        FPending << CrossPoleAccessible::tr("Строка %1 решена").arg(row);
    if (LineNowSolved(2, column))
        FPending << CrossPoleAccessible::tr("Столбец %1 решен").arg(column);
}

void TBoardAccessible::CellsChanged() {
    // With another size the cell keys and child indexes no longer describe the board, so single
    // name changes would be meaningless; the client is told to start over.
    if (FWidth != Pole()->WidthCr() || FHeight != Pole()->HeightCr()) {
        Reset();
        return;
    }
    const TCrossModel &m = Pole()->Model();
    for (int x = 0; x < FWidth; ++x)
        for (int y = 0; y < FHeight; ++y)
            if (FSeen[x][y] != m.Cell(x, y)) {
                FSeen[x][y] = m.Cell(x, y);
                NameChanged(x + 1, y + 1);
            }
    // Brings the solved flags up to date without announcing them. Skipping this would make lines
    // solved by the bulk change sound newly solved at the next single mark in them.
    Resync();
}

void TBoardAccessible::Reset() {
    // The old cells go first, then the size changes, then Resync reads the marks within the new
    // size. The event comes last because a client may query the table while handling it and must
    // find the new state.
    DropCells();
    FWidth = Pole()->WidthCr();
    FHeight = Pole()->HeightCr();
    FAnnouncement.clear();
    FStale = false;
    Resync();
    QAccessibleTableModelChangeEvent e(Pole(), QAccessibleTableModelChangeEvent::ModelReset);
    Send(e);
}

void TBoardAccessible::Announce(const QString &text) {
    // Stored before the event is sent: the event carries no text, and the client reads it back
    // through text(Description) of the target. It stays readable until the next announcement or a
    // reset.
    FAnnouncement = text;
    QAccessibleInterface *target = FocusedCell();
    if (!target)
        target = this;
    QAccessibleEvent e(target, QAccessible::DescriptionChanged);
    Send(e);
}

// --- cells ----------------------------------------------------------------------------------

bool TCellAccessible::isValid() const {
    // Besides a living table, the position must still lie within its size, which can shrink with
    // another puzzle.
    return FTable->isValid() && FColumn <= FTable->W() && FRow <= FTable->H();
}

QWindow *TCellAccessible::window() const {
    return FTable->window();
}

QAccessibleInterface *TCellAccessible::parent() const {
    return FTable;
}

QAccessibleInterface *TCellAccessible::table() const {
    return FTable;
}

QString TCellAccessible::text(QAccessible::Text t) const {
    const TCrossPole &pole = *FTable->Pole();
    if (t == QAccessible::Name) {
        if (FColumn == 0)
            return LineHeaderText(pole, 1, FRow);
        if (FRow == 0)
            return LineHeaderText(pole, 2, FColumn);
        return CellAccessibleName(pole.Model(), FColumn, FRow);
    }
    // Just the cell under the cursor repeats the announcement, matching the target chosen in
    // Announce; other cells have no description.
    if (t == QAccessible::Description && !IsHeader() && pole.CursorCell() == QPoint(FColumn, FRow))
        return FTable->Announcement();
    return {};
}

QRect TCellAccessible::rect() const {
    const TCrossPole &pole = *FTable->Pole();
    const TCrossLayout l = pole.Layout();
    QRect r;
    // A row header covers its clue band from the first unit past the frame to the last one before
    // the grid. With 1 frame unit, 5 clue columns and 4 clue rows, the header of row 3 joins units
    // 2 to 6 in unit row 1 + 4 + 3 = 8. Column headers do the same downwards.
    if (FColumn == 0)
        r = l.UnitRect(l.BorderCells + 1, l.BorderCells + l.TopDigitRows + FRow)
                .united(l.UnitRect(l.BorderCells + l.LeftDigitCols,
                                   l.BorderCells + l.TopDigitRows + FRow));
    else if (FRow == 0)
        r = l.UnitRect(l.BorderCells + l.LeftDigitCols + FColumn, l.BorderCells + 1)
                .united(l.UnitRect(l.BorderCells + l.LeftDigitCols + FColumn,
                                   l.BorderCells + l.TopDigitRows));
    else
        r = pole.CellRect(FColumn, FRow);
    // Accessibility rectangles are in screen coordinates; only the corner needs mapping, the size
    // carries over.
    return QRect(pole.mapToGlobal(r.topLeft()), r.size());
}

QAccessible::State TCellAccessible::state() const {
    QAccessible::State s;
    const TCrossPole &pole = *FTable->Pole();
    if (IsHeader())
        return s;
    s.focusable = true;
    // The cursor's cell counts as focused only while the widget has the keyboard focus, the same
    // condition under which CursorMoved sends focus events.
    s.focused = pole.hasFocus() && pole.CursorCell() == QPoint(FColumn, FRow);
    s.readOnly = pole.Session().Readonly();
    if (!pole.isVisible())
        s.invisible = true;
    return s;
}

QList<QAccessibleInterface *> TCellAccessible::columnHeaderCells() const {
    return {FTable->Cell(FColumn, 0)};
}

QList<QAccessibleInterface *> TCellAccessible::rowHeaderCells() const {
    return {FTable->Cell(0, FRow)};
}

QAccessibleInterface *BoardFactory(const QString &, QObject *object) {
    // Null for other objects leaves them to Qt's remaining factories. Qt takes ownership of the
    // table returned here.
    if (auto *pole = qobject_cast<TCrossPole *>(object))
        return new TBoardAccessible(pole);
    return nullptr;
}

TBoardAccessible *TableOf(TCrossPole *pole) {
    // Returning early spares making a table just for an announcement nobody would hear. When
    // someone listens, the query creates the table through BoardFactory if the board has none yet.
    if (!pole || !Listening())
        return nullptr;
    return dynamic_cast<TBoardAccessible *>(QAccessible::queryAccessibleInterface(pole));
}

} // namespace

void InstallBoardAccessibility() {
    static bool installed = false;
    // AccessibleSessionChanged calls this on each change of session, so repeated calls must do
    // nothing.
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(BoardFactory);
}

void AccessibleSessionChanged(TCrossPole *pole) {
    InstallBoardAccessibility();
    // A board without a table needs nothing here, because a table made later links itself to the
    // current session in its constructor.
    if (TBoardAccessible *t = TBoardAccessible::Tables().value(pole))
        t->Link();
}

void AccessibleAnnounce(TCrossPole *pole, const QString &text) {
    if (TBoardAccessible *t = TableOf(pole))
        t->Announce(text);
}

// --- texts ----------------------------------------------------------------------------------

QString CellStateText(uint8_t code, bool colored) {
    // Any code that is neither cross, question nor a colour from 1 to 17 reads as empty. Colours
    // are named by number on a coloured puzzle, while a black-and-white one just says filled.
    if (code == CodeCross)
        return CrossPoleAccessible::tr("крестик");
    if (code == CodeQuestion)
        return CrossPoleAccessible::tr("вопрос");
    if (code >= 1 && code <= 17)
        return colored ? CrossPoleAccessible::tr("цвет %1").arg(code)
                       : CrossPoleAccessible::tr("закрашена");
    return CrossPoleAccessible::tr("пусто");
}

QString CellAccessibleName(const TCrossModel &m, int column, int row) {
    // Column and row count from 1 here, as the player hears them, and are reduced by one for the
    // model's Cell.
    return CrossPoleAccessible::tr("Строка %1, столбец %2: %3")
        .arg(row)
        .arg(column)
        .arg(CellStateText(m.Cell(column - 1, row - 1), m.Colored()));
}

QString HintAnnouncement(const TCrossModel &m, int column, int row) {
    return CrossPoleAccessible::tr("Подсказка: %1").arg(CellAccessibleName(m, column, row));
}

QString SolvedAnnouncement() {
    return CrossPoleAccessible::tr("Кроссворд решён");
}

namespace {

// The clues of a line as the band shows them, and its marks.
TClueLine LineClues(const TCrossModel &m, int area, int line) {
    // Clue k and the line count from 1 in the model's tables. A black-and-white puzzle gets colour
    // 1 for each clue, so whatever its colour table holds plays no part in the comparisons.
    TClueLine clues;
    for (int k = 1; k <= m.DigitCount(area, line); ++k)
        clues.push_back(
            {area == 1 ? m.RowDigits()[k][line] : m.ColDigits()[k][line],
             m.Colored() ? (area == 1 ? m.RowDigitColors()[k][line] : m.ColDigitColors()[k][line])
                         : uint8_t(1)});
    return clues;
}

std::vector<uint8_t> LineMarks(const TCrossModel &m, int area, int line) {
    // A row has as many marks as the board is wide, a column as many as it is high. The line
    // counts from 1, the marks' index and the model's cells from 0.
    std::vector<uint8_t> marks(size_t(area == 1 ? m.WidthCr() : m.HeightCr()));
    for (size_t i = 0; i < marks.size(); ++i)
        marks[i] = area == 1 ? m.Cell(int(i), line - 1) : m.Cell(line - 1, int(i));
    return marks;
}

} // namespace

QString LineHeaderText(const TCrossPole &pole, int area, int line) {
    const TCrossModel &m = pole.Model();
    const int n = m.DigitCount(area, line);
    // Settled by the marks whether or not the clue marks are shown: the player who cannot see
    // the band hears what the eye would check.
    const TLineCheck check =
        CheckLine(LineClues(m, area, line), LineMarks(m, area, line), m.Colored());
    const int band = area == 1 ? m.LeftDigitCols() : m.TopDigitRows();
    QStringList numbers;
    int done = 0;
    for (int k = 1; k <= n; ++k) {
        const uint8_t v = area == 1 ? m.RowDigits()[k][line] : m.ColDigits()[k][line];
        const uint8_t colour =
            area == 1 ? m.RowDigitColors()[k][line] : m.ColDigitColors()[k][line];
        numbers << (m.Colored() ? CrossPoleAccessible::tr("%1 цвета %2").arg(v).arg(colour)
                                : QString::number(v));
        // The band position of clue k: the lists are aligned to the grid.
        const int p = band - n + k;
        const bool struck =
            p >= 1 && (area == 1 ? m.RowStruck(p, line) : m.ColStruck(p, line)) == 1;
        // A clue counts once, whether the player struck it out, the marks settle it, or both. The
        // Settled bits count from 0, clues from 1.
        if (struck || check.Settled.test(size_t(k - 1)))
            ++done;
    }
    const QString head =
        (area == 1 ? CrossPoleAccessible::tr("Строка %1") : CrossPoleAccessible::tr("Столбец %1"))
            .arg(line);
    if (n == 0)
        return CrossPoleAccessible::tr("%1: нет чисел").arg(head);
    return CrossPoleAccessible::tr("%1: %2, выполнено %3 из %4")
        .arg(head, numbers.join(QLatin1Char(' ')))
        .arg(done)
        .arg(n);
}

bool LineSolved(const TCrossModel &m, int area, int line) {
    const int n = m.DigitCount(area, line);
    // A line without clues is not treated as solved, so an empty line is not announced.
    if (n == 0)
        return false;
    const std::vector<uint8_t> marks = LineMarks(m, area, line);
    // Crosses and question marks become 0 and so separate runs just as empty cells do. Marks 1, 1,
    // cross, 1 make runs of 2 and 1, which solve a line with the clues 2 1 but not one with 1 2.
    const auto mark = [&](int i) -> uint8_t {
        return marks[size_t(i)] >= 1 && marks[size_t(i)] <= 17 ? marks[size_t(i)] : 0;
    };
    return LineRuns(mark, int(marks.size()), m.Colored()) == LineClues(m, area, line);
}

QString ColourName(int n) {
    // The palette's colours as a player would call them (CellColors in Palette.cpp).
    static const char *const names[18] = {
        nullptr,
        QT_TRANSLATE_NOOP("CrossPoleAccessible", "чёрный"),
        QT_TRANSLATE_NOOP("CrossPoleAccessible", "красный"),
        QT_TRANSLATE_NOOP("CrossPoleAccessible", "зелёный"),
        QT_TRANSLATE_NOOP("CrossPoleAccessible", "жёлтый"),
        QT_TRANSLATE_NOOP("CrossPoleAccessible", "синий"),
        QT_TRANSLATE_NOOP("CrossPoleAccessible", "коричневый"),
        QT_TRANSLATE_NOOP("CrossPoleAccessible", "оранжевый"),
        QT_TRANSLATE_NOOP("CrossPoleAccessible", "фиолетовый"),
        QT_TRANSLATE_NOOP("CrossPoleAccessible", "розовый"),
        QT_TRANSLATE_NOOP("CrossPoleAccessible", "тёмно-синий"),
        QT_TRANSLATE_NOOP("CrossPoleAccessible", "оливковый"),
        QT_TRANSLATE_NOOP("CrossPoleAccessible", "лиловый"),
        QT_TRANSLATE_NOOP("CrossPoleAccessible", "лазурный"),
        QT_TRANSLATE_NOOP("CrossPoleAccessible", "пурпурный"),
        QT_TRANSLATE_NOOP("CrossPoleAccessible", "голубой"),
        QT_TRANSLATE_NOOP("CrossPoleAccessible", "ярко-зелёный"),
        QT_TRANSLATE_NOOP("CrossPoleAccessible", "светло-голубой"),
    };
    // Must precede the lookup: entry 0 is null and the table ends at 17. The names are translated
    // at each call, so the table itself does not depend on the language in force.
    if (n < 1 || n > 17)
        return {};
    return CrossPoleAccessible::tr(names[n]);
}

QString ColourItemName(int n) {
    const QString name = ColourName(n);
    // A number outside the palette still gets a usable label, consisting of the number alone.
    return name.isEmpty() ? CrossPoleAccessible::tr("Цвет %1").arg(n)
                          : CrossPoleAccessible::tr("Цвет %1, %2").arg(n).arg(name);
}
