#pragma once

#include <QString>

// Where the tests find what they read and leave what they write. Only the file behind these
// names is compiled with the checkout's paths: any file compiled with them differs from one clone
// to the next, and ccache, which serves every clone alike, would build it again in each.
namespace TestPaths {

// The source tree's root.
QString Source();
// The source tree's tests/data.
QString Data();
// The build's test-output folder, where tests leave pictures and files for a person to look at.
QString Output();
// The program as built.
QString Program();

}  // namespace TestPaths
