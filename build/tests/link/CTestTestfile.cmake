# CMake generated Testfile for 
# Source directory: /work/main/tests/link
# Build directory: /work/main/build/tests/link
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
