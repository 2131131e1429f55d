#pragma once

#include <QMessageBox>
#include <QString>

// Gives the box its text so that the box fits the screen: a text of a few lines is shown whole; a long one (a list
// of causes, one for each of many pages) shows its beginning, with the whole text below it in a field that
// scrolls, already open, so that OK is always within reach.
void SetFittingMessageText(QMessageBox &box, const QString &text);
// A message box with that text, shown until the user closes it.
void ShowFittingMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text);
