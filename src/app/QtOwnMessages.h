#pragma once

// Qt reports what it finds odd on standard error, in English ("QStandardPaths: XDG_RUNTIME_DIR
// not set…", "QSqlQuery::exec: database not open"). The program tells the user in Japanese
// whatever matters, so those lines only confuse among its own messages: they are dropped. A
// fatal one, which ends the program, is still shown, under a Japanese heading.
namespace QtOwnMessages {
// Before the application object is made, so that its own start is covered too.
void silence();
} // namespace QtOwnMessages
