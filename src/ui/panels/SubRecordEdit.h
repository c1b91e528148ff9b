// A value record inside a properties record, edited by a panel: a copy
// taken with the record's getter, changed, and put back with its setter (so
// that the change sets the edited value's valid bit, and only that one).
#pragma once

template <class R, class C, class Sub, class F>
void EditSubRecord(R& record, Sub (C::*get)() const, void (C::*set)(const Sub&), F change)
{
    Sub sub = (record.*get)();
    change(sub);
    (record.*set)(sub);
}
