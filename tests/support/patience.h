// The one bound on every wait of the tests: generous for a loaded machine,
// and never waited out by a test that passes.
#pragma once

constexpr int kPatienceMs = 10000;
