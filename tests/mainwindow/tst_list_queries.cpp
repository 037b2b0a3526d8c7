// Placeholder replaced by the list query tests.
#include <QtTest>
class ListQueriesTest : public QObject {
    Q_OBJECT
};
QTEST_GUILESS_MAIN(ListQueriesTest)
#include "tst_list_queries.moc"
