// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainAccessible.h"

#include <algorithm>

#include <QComboBox>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

#include "CrossPoleAccessible.h"
#include "main.h"

namespace {

// The colour box says the colour's number and plain name, and its key as the tool tip does.
void DescribeColour(QComboBox *box, int index) {
    const int i = std::max(0, index);
    const QString tip = box->itemData(i, Qt::ToolTipRole).toString();
    const QString name = ColourItemName(i + 1);
    box->setAccessibleDescription(tip.isEmpty() ? name : name + QStringLiteral(". ") + tip);
}

} // namespace

void NameMainWindowControls(TForm1 *form) {
    form->ToolBar2->setAccessibleName(TForm1::tr("Команды"));
    form->ToolBar3->setAccessibleName(TForm1::tr("Масштаб, цвет и время"));
    // The buttons a narrow window hides behind the tool bars' arrow.
    for (QToolBar *bar : {form->ToolBar2, form->ToolBar3})
        if (auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
            more->setAccessibleName(TForm1::tr("Другие кнопки"));
    form->ToolButton7->setAccessibleDescription(TForm1::tr("Включает и выключает музыку"));
    // Qt gives a combo box's current text as its name whatever name it is given: what the box
    // is goes first in its description.
    form->ComboBox1->setAccessibleDescription(
        TForm1::tr("Масштаб: размер поля в процентах от окна"));
    QComboBox *colours = form->ComboBox2;
    for (int n = 1; n <= colours->count(); ++n)
        colours->setItemData(n - 1, ColourItemName(n), Qt::AccessibleTextRole);
    DescribeColour(colours, colours->currentIndex());
    QObject::connect(colours, &QComboBox::currentIndexChanged, colours,
                     [colours](int i) { DescribeColour(colours, i); });
    form->LTime->setAccessibleDescription(TForm1::tr("Время игры"));
    form->Label1->setAccessibleDescription(TForm1::tr("Доля верно отмеченных клеток"));
    form->Label2->setBuddy(form->LTime);
}
