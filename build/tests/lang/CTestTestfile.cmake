# CMake generated Testfile for 
# Source directory: /work/main/tests/lang
# Build directory: /work/main/build/tests/lang
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
