// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of the menus, the tool band and the keys, and the board's context menu.
#include "main.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>

#include "About.h"
#include "AllFun.h"
#include "AskSwitch.h"
#include "ColourSigns.h"
#include "CrossPole.h"
#include "MusicPlayer.h"
#include "PaintSurface.h"
#include "Paths.h"
#include "Sound.h"
#include "UHelp.h"
#include "UParam.h"
#include "Ulider.h"
#include "Utlider.h"
#include "uprint.h"

// ---------------------------------------------------------------------------------------------
// Colour box and keys

void TForm1::ComboBox2Change() {
    const int i = ComboBox2->currentIndex();
    if (i >= 0 && i < 17)
        Game->SetCurColor(uint8_t(i + 1));
}

void TForm1::SelectColorIndex(int index) {
    ComboBox2->setCurrentIndex(index);
    ComboBox2Change();
}

void TForm1::ColorKeyExecute(int key) {
    // Key 0 gives colour 11: colour 10 has no key.
    SelectColorIndex(key == 0 ? 10 : key - 1);
}

void TForm1::ActionplusColorExecute() {
    SelectColorIndex((ComboBox2->currentIndex() + 1) % 17);
}

void TForm1::ActionMinusColorExecute() {
    SelectColorIndex((ComboBox2->currentIndex() + 16) % 17);
}

void TForm1::Action11Click() {
    Game->SetCurColor(1);
    ComboBox2->setCurrentIndex(0);
}

namespace {
// The key that selects colour n (1..17): 1 to 9 for themselves, 0 for colour 11; the others
// are reached with "=" and "-" only (empty).
QString ColorKey(int n) {
    if (n >= 1 && n <= 9)
        return QString::number(n);
    return n == 11 ? QStringLiteral("0") : QString();
}
} // namespace

void TForm1::PuzzleColorsChanged() {
    ComboBox2->update(); // the swatches of unused colours are greyed
    const TCrossModel &m = Pole->Model();
    if (!Pole->PlayOptions().PuzzleColor || !m.Colored() || m.UsesColor(m.CurColor()))
        return;
    for (int n = 1; n <= 17; ++n)
        if (m.UsesColor(n)) {
            SelectColorIndex(n - 1);
            return;
        }
}

void TForm1::ComboBox2DrawItem(QPainter &p, int index, const QRect &rect) const {
    if (index < 0 || index > 16)
        return;
    const int n = index + 1;
    const bool aids = Pole->PlayOptions().ColorNumbers;
    // A colour the puzzle does not use stays selectable (a spare colour is a player's pencil
    // mark), but is shown faint so that it is not taken by mistake.
    const bool unused = aids && Pole->Model().Colored() && !Pole->Model().UsesColor(n);
    p.save();
    if (unused)
        p.setOpacity(p.opacity() * 0.25);
    p.setBrush(ToQColor(CellColors[n]));
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    if (Pole->VisibleSkin() && Pole->SkinLoaded() &&
        !Pole->SkinPicture(ColorPicture(index + 1)).isNull())
        p.drawImage(rect, Pole->SkinPicture(ColorPicture(index + 1)));
    const QString key = ColorKey(n);
    if (aids && !key.isEmpty()) {
        // The key in black or white, whichever reads on the swatch, on its left end.
        TColor under = CellColors[n];
        if (Pole->VisibleSkin() && Pole->SkinLoaded() &&
            !Pole->SkinPicture(ColorPicture(index + 1)).isNull())
            under = MeanColorOf(Pole->SkinPicture(ColorPicture(index + 1)));
        QFont f = p.font();
        f.setPixelSize(std::max(8, rect.height() - 3));
        f.setBold(true);
        p.setFont(f);
        p.setPen(ToQColor(BlackOrWhiteOn(under)));
        p.drawText(rect.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, key);
    }
    if (Pole->PlayOptions().ColourSigns && Pole->Model().Colored()) {
        // The swatch shows the sign its cells and clue boxes show, on its right end.
        TColor under = CellColors[n];
        if (Pole->VisibleSkin() && Pole->SkinLoaded() &&
            !Pole->SkinPicture(ColorPicture(n)).isNull())
            under = MeanColorOf(Pole->SkinPicture(ColorPicture(n)));
        const int dot = std::max(1, (rect.height() - 4) / ColourSignDots);
        const int side = dot * ColourSignDots;
        TQPainterSurface s(p);
        DrawColourSign(s, rect.right() - 3 - side, rect.top() + (rect.height() - side) / 2, n, dot,
                       BlackOrWhiteOn(under));
    }
    p.restore();
}

void TForm1::SetColorBoxTips() {
    for (int n = 1; n <= 17; ++n) {
        const QString key = ColorKey(n);
        ComboBox2->setItemData(n - 1,
                               key.isEmpty()
                                   ? tr("Цвет %1: клавишами \"=\" и \"-\" по порядку").arg(n)
                                   : tr("Цвет %1: клавиша %2").arg(n).arg(key),
                               Qt::ToolTipRole);
    }
    ComboBox2->setToolTip(
        ComboBox2->itemData(std::max(0, ComboBox2->currentIndex()), Qt::ToolTipRole).toString());
}

// ---------------------------------------------------------------------------------------------
// The board's context menu and line fills

void TForm1::PoleRightButtonUp(QPoint pos) {
    // On the grid the right button marks and nothing more, unless the player asked for the
    // menu there too; on the clue bands, where the fills act, it opens the menu.
    if (GridPopup || Pole->AreaAtPoint(pos.x(), pos.y()) != 0)
        PoleContextPopup(pos);
}

void TForm1::KeyboardPopup() {
    if (!Pole->isVisible())
        return;
    // At the pointer when it is over the board's visible part, so a clue under it can be
    // filled; otherwise in the top-left corner of what is seen of the board.
    QRect seen = Pole->visibleRegion().boundingRect();
    const QPoint cursor = Pole->mapFromGlobal(QCursor::pos());
    const QRect board(Pole->Layout().OffsetX, Pole->Layout().OffsetY, Pole->BoardWidth(),
                      Pole->BoardHeight());
    if (seen.intersects(board))
        seen &= board;
    PoleContextPopup(seen.contains(cursor) ? cursor : seen.topLeft() + QPoint(8, 8));
}

void TForm1::PoleContextPopup(QPoint pos) {
    if (!Game->Active() || !Pole->isVisible())
        return;
    PopupX = pos.x();
    PopupY = pos.y();
    const bool clue = Pole->AreaAtPoint(PopupX, PopupY) != AreaNone;
    for (QAction *a : {FillUpColor, FillUpColorNull, FillupKrest, FillUpKrestNull, FillUpClear})
        a->setVisible(clue);
    for (QAction *s : PopupSeparators)
        s->setVisible(clue);
    PopupMenu1->popup(Pole->mapToGlobal(pos));
}

void TForm1::fillLine(uint8_t value, bool onlyEmpty) {
    const TArea a = Pole->AreaAtPoint(PopupX, PopupY);
    const QPoint c = Pole->ClueCellAtPoint(PopupX, PopupY);
    if (a == AreaRowClues)
        Game->FillRow(c.y() - Pole->Model().TopDigitRows(), value, onlyEmpty);
    else if (a == AreaColumnClues)
        Game->FillCol(c.x() - Pole->Model().LeftDigitCols(), value, onlyEmpty);
}

void TForm1::FillUpColorExecute() {
    fillLine(Pole->Model().CurColor(), false);
}
void TForm1::FillUpColorNullExecute() {
    fillLine(Pole->Model().CurColor(), true);
}
void TForm1::FillupKrestExecute() {
    fillLine(CodeCross, false);
}
void TForm1::FillUpKrestNullExecute() {
    fillLine(CodeCross, true);
}
void TForm1::FillUpClearExecute() {
    fillLine(0, false);
}

// ---------------------------------------------------------------------------------------------
// Edit commands

void TForm1::RedoUndoExecute() {
    Game->Undo();
    RedoUndo->setEnabled(Pole->Model().UndoCount() != 0);
    RedoRedo->setEnabled(Pole->Model().RedoCount() != 0);
}

void TForm1::RedoRedoExecute() {
    if (gamePause->isChecked())
        return;
    Game->Redo(); // in a game the marks taken back may be the solution
    RedoUndo->setEnabled(Pole->Model().UndoCount() != 0);
    RedoRedo->setEnabled(Pole->Model().RedoCount() != 0);
}

void TForm1::RedoCheckExecute() {
    if (!Game->Active() || gamePause->isChecked() || !Pole->PlayOptions().CheckCells)
        return;
    if (!AskUnlessSwitchedOff(this, FQuestions.SkipMinuteQuestion,
                              tr("Проверка, как и подсказка, прибавит к времени игры одну "
                                 "минуту. Проверить?")))
        return;
    const std::vector<QPoint> wrong = Game->Model().WrongCells();
    Pole->FlashCells(wrong);
    Game->ChargeMinute();
    // The verdict follows the flashes.
    const QString verdict = wrong.empty()
                                ? tr("Ошибок нет: ни одна отметка не противоречит решению.")
                                : tr("Клеток, отмеченных неверно: %1.").arg(wrong.size());
    Pole->AfterFlash([this, verdict] { ShowMessage(this, verdict); });
}

void TForm1::RedoPoskazExecute() {
    if (!Game->Active() || gamePause->isChecked())
        return;
    // A hint that solves the puzzle is not charged: the game is over.
    if (!Game->Hint().Solved)
        Game->ChargeMinute();
}

namespace {

// A line's clues as the band shows them, plainly: "3 1 2".
QString ClueText(const TCrossModel &m, int area, int line) {
    QStringList numbers;
    for (int k = 1; k <= 25; ++k) {
        const uint8_t v = area == 1 ? m.RowDigits()[k][line] : m.ColDigits()[k][line];
        if (v != 0)
            numbers << QString::number(v);
    }
    return numbers.isEmpty() ? QStringLiteral("0") : numbers.join(QLatin1Char(' '));
}

} // namespace

void TForm1::RedoLogicMoveExecute() {
    if (!Game->Active() || gamePause->isChecked())
        return;
    // It costs what "Проверить" costs, and asks as that does.
    if (!AskUnlessSwitchedOff(this, FQuestions.SkipMinuteQuestion,
                              tr("Подсказка хода, как и проверка, прибавит к времени игры одну "
                                 "минуту. Подсказать ход?")))
        return;
    // One minute a use; where the command has no move to show, the ordinary hint is offered
    // and its minute is that one.
    const auto charge = [this] { Game->ChargeMinute(); };
    const auto offerHint = [&](const QString &question) {
        if (!AskYesNo(this, question)) {
            charge();
            return;
        }
        RedoPoskazExecute();
    };
    const TCrossModel &m = Game->Model();
    if (!m.WrongCells().empty()) {
        // From a mark against the solution no sound move follows. The ordinary hint opens a cell
        // that is wrong or not yet marked, not always the mistake itself: the question promises no
        // more than that.
        offerHint(tr("На поле есть ошибка: ход от неё не найти. Открыть клетку обычной "
                     "подсказкой?"));
        return;
    }
    const TLineMove move = Game->BestLineMove();
    if (move.Area == 0) {
        offerHint(tr("Ни одна строка и ни один столбец сами по себе больше ничего не дают: "
                     "нужен перебор или рассуждение сразу о нескольких линиях. Открыть клетку "
                     "обычной подсказкой?"));
        return;
    }
    charge();
    Game->CountMoveHint();
    Pole->SetLineHint(move.Area, move.Line);
    Pole->FlashCells(move.Cells, 0x00A000);
    const QString line = (move.Area == 1 ? tr("Строка %1 (%2)") : tr("Столбец %1 (%2)"))
                             .arg(move.Line)
                             .arg(ClueText(m, move.Area, move.Line));
    const int fills = move.Fills(), crosses = move.Crosses();
    QString what;
    if (crosses == 0)
        what = tr("закрасить: %1").arg(fills);
    else if (fills == 0)
        what = tr("поставить крестик: %1").arg(crosses);
    else
        what = tr("закрасить: %1, крестиком: %2").arg(fills).arg(crosses);
    const QString text = tr("%1: из чисел и отметок этой линии следует клеток: %2 (%3).")
                             .arg(line)
                             .arg(fills + crosses)
                             .arg(what);
    Pole->AfterFlash([this, text] { ShowMessage(this, text); });
}

void TForm1::RedoClearDigitExecute() {
    if (!AskYesNo(this, tr("Вы точно хотите очистить зачеркивание всех цифр?")))
        return;
    Game->ClearStruck();
}

void TForm1::RedoClearKrestExecute() {
    if (!AskYesNo(this, tr("Вы точно хотите убрать все \"крестики\" и \"?\"")))
        return;
    Game->ClearCrosses();
}

void TForm1::RedoCopyClipBoardExecute() {
    showFileError(Pole->CopyToClipboard());
}

void TForm1::RedoSaveFileExecute() {
    QFileDialog dlg(this, QString(), FileDialogFolder(), tr("Bitmaps (*.bmp)"));
    dlg.setObjectName(QStringLiteral("SavePictureDialog1"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("bmp"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    Pole->repaint();
    showFileError(Pole->SaveToBitmapFile(dlg.selectedFiles().constFirst()));
}

void TForm1::RedoPrintExecute() {
    QPrinter printer(QPrinter::HighResolution);
    TFprintstatus dlg(this);
    dlg.Printer = &printer;
    dlg.Pole = Pole;
    // At 100% zoom the board fills the scroll box's client area.
    dlg.OriginalSize = BoardSizeInControl(*Pole, ScrollBox1->viewport()->size());
    printer.setCopyCount(1);
    if (dlg.exec() != 1)
        return;
    ComboBox1->setCurrentIndex(ZoomIndex100);
    ComboBox1Change();
    Pole->repaint();
    const TPrintResult r = PrintCrossword(printer, *Pole, dlg);
    if (!r.Error.isEmpty())
        ShowMessage(this, r.Error, tr("Мозаика"), MsgKind::Error);
    else if (!r.Warning.isEmpty())
        ShowMessage(this, r.Warning);
}

// ---------------------------------------------------------------------------------------------
// View commands

void TForm1::ViewSkinExecute() {
    // Pictures go on only where a theme was loaded.
    Pole->SetVisibleSkin(!Pole->VisibleSkin() && Pole->SkinLoaded());
    ViewSkin->setChecked(Pole->VisibleSkin());
    ComboBox2->update();
}

void TForm1::ViewSoundExecute() {
    SoundOn = ViewSound->isChecked();
}

void TForm1::ViewMusicExecute() {
    MusicOn = ViewMusic->isChecked();
    if (!MusicOn && MusicPlayer && MusicPlayer->Playing())
        MusicPlayer->Stop();
}

void TForm1::ToolButton7Click() {
    ViewMusic->setChecked(!ViewMusic->isChecked());
    ToolButton7->setChecked(ViewMusic->isChecked());
    ViewMusicExecute();
}

void TForm1::MusicHousekeeping() {
    Music.MusicHousekeeping(MusicPlayer.get(), MusicOn);
}

void TForm1::ViewLiderExecute() {
    TFTlider dlg(this);
    // An unreadable list is said so, not shown as one without results.
    if (!dlg.ReadError.isEmpty())
        ShowMessage(this, dlg.ReadError, tr("Мозаика"), MsgKind::Error);
    dlg.exec();
}

void TForm1::ViewExecute() {
    TFlider dlg(this);
    dlg.exec();
}

void TForm1::ViewParamExecute() {
    TFParam dlg(this);
    // The menu switches the pictures without writing the settings: start from what is shown.
    if (Pole->SkinLoaded())
        dlg.SetThemeInForce(Pole->VisibleSkin());
    if (dlg.exec() == 1) {
        ReadParams();
        ComboBox2->update();
    }
}

void TForm1::HelpHelpExecute() {
    ShowHelp(this, QStringLiteral("index.html"));
}

void TForm1::HelpAboutExecute() {
    TFAbout dlg(this);
    if (!MakerMail.isEmpty())
        dlg.WebLabel2->setText(QStringLiteral("mailto:") + MakerMail);
    dlg.WebLabel3->setText(MakerWebPage);
    dlg.exec();
}

void TForm1::N39Click() {
    if (!MakerWebPage.isEmpty())
        OpenOutsideLink(this, QUrl(MakerWebPage));
}

void TForm1::N40Click() {
    if (!MakerMail.isEmpty())
        OpenOutsideLink(this, QUrl(QStringLiteral("mailto:") + MakerMail));
}

void TForm1::ShowMakerLinks() {
    // A build without the maker's addresses offers no item that could lead nowhere.
    N39->setVisible(!MakerWebPage.isEmpty());
    N40->setVisible(!MakerMail.isEmpty());
}

void TForm1::GameExitExecute() {
    close();
}

void TForm1::FormKeyUp(int key) {
    QScrollBar *h = ScrollBox1->horizontalScrollBar(), *v = ScrollBox1->verticalScrollBar();
    switch (key) {
    case Qt::Key_PageUp:
        v->setValue(0);
        break;
    case Qt::Key_PageDown:
        v->setValue(v->maximum());
        break;
    case Qt::Key_Home:
        h->setValue(0);
        break;
    case Qt::Key_End:
        h->setValue(h->maximum());
        break;
    default:
        break;
    }
}
