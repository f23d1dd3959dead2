// The catalogue of the ten tests, assembled at compile time from the banks.
#include "banks/test01.h"
#include "banks/test02.h"
#include "banks/test03.h"
#include "banks/test04.h"
#include "banks/test05.h"
#include "banks/test06.h"
#include "banks/test07.h"
#include "banks/test08.h"
#include "banks/test09.h"
#include "banks/test10.h"

namespace quiz {
namespace {

constinit const std::array<TestDefinition, TestCount> Catalogue{
    banks::Test01, banks::Test02, banks::Test03, banks::Test04, banks::Test05,
    banks::Test06, banks::Test07, banks::Test08, banks::Test09, banks::Test10,
};

}  // namespace

const std::array<TestDefinition, TestCount>& TestCatalogue() {
    return Catalogue;
}

}  // namespace quiz
