#pragma once
#include <string_view>

/// Compiles and links a GL program; needs a current context.
class GlProgram {
public:
    /// The linked program's id. A stage that does not compile or a program that does not link
    /// is logged with what (say "interface") and GL's own message; the id is returned all
    /// the same, and draws with it show nothing.
    static unsigned Link(std::string_view vertexSource, std::string_view fragmentSource,
                         std::string_view what);

private:
    static unsigned Compile(unsigned type, std::string_view source, std::string_view what);
};
