// The translation unit the test programs' precompiled headers are made from (see
// tests/CMakeLists.txt); it defines nothing.
