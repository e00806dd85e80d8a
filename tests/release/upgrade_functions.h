// The functions and menus of ^KAVTBL as a customer has them before an upgrade, and what the reload of the
// new version's makes of them, with userclasses "KAV" and "MGR" for all: the standard functions and menus
// replaced, each function with the userclasses that it had, and the customer's own kept.
#pragma once

namespace hostlayer::test {

// The lines of M that set them.
inline constexpr const char* customer_functions =
    R"(set ^KAVTBL(1,"%ABC")="old %abc",^KAVTBL(1,"%ABC","TELLER")=""
set ^KAVTBL(1,"ABC")="old abc",^KAVTBL(1,"ABC","TELLER")="",^KAVTBL(1,"ABC","AUDIT")="x"
set ^KAVTBL(1,"OLD")="old",^KAVTBL(3,"ABC")="old doc",^KAVTBL(3,"ZABC")="custom doc"
set ^KAVTBL(1,"ZABC")="custom",^KAVTBL(1,"ZABC","BRANCH")="",^KAVTBL(2,"x")=1
set ^KAVTBL(0,5)="m5",^KAVTBL(0,99999)="m99999",^KAVTBL(0,100000)="m100000",^KAVTBL(0,"X")="mx"
)";

// The new version's standard entries, as ^KAVTBL holds them on the side that ships the version.
inline constexpr const char* standard_functions =
    R"(set ^KAVTBL(1,"%ABC")="new %abc",^KAVTBL(1,"ABC")="new abc"
set ^KAVTBL(1,"NEW")="new function",^KAVTBL(3,"ABC")="new doc",^KAVTBL(2,"y")=2,^KAVTBL(0,5)="new m5"
)";

// As ZWRITE shows them after the upgrade.
inline constexpr const char* reloaded_functions = R"(^KAVTBL(0,5)="new m5"
^KAVTBL(0,100000)="m100000"
^KAVTBL(0,"X")="mx"
^KAVTBL(1,"%ABC")="new %abc"
^KAVTBL(1,"%ABC","KAV")=""
^KAVTBL(1,"%ABC","MGR")=""
^KAVTBL(1,"%ABC","TELLER")=""
^KAVTBL(1,"ABC")="new abc"
^KAVTBL(1,"ABC","AUDIT")=""
^KAVTBL(1,"ABC","KAV")=""
^KAVTBL(1,"ABC","MGR")=""
^KAVTBL(1,"ABC","TELLER")=""
^KAVTBL(1,"NEW")="new function"
^KAVTBL(1,"NEW","KAV")=""
^KAVTBL(1,"NEW","MGR")=""
^KAVTBL(1,"ZABC")="custom"
^KAVTBL(1,"ZABC","BRANCH")=""
^KAVTBL(1,"ZABC","KAV")=""
^KAVTBL(1,"ZABC","MGR")=""
^KAVTBL(2,"y")=2
^KAVTBL(3,"ABC")="new doc"
^KAVTBL(3,"ZABC")="custom doc"
)";

}  // namespace hostlayer::test
