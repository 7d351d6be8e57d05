# CMake generated Testfile for 
# Source directory: /work/main
# Build directory: /work/main/build
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("src/app")
subdirs("src/codec")
subdirs("src/link")
subdirs("src/edit")
subdirs("src/datafile")
subdirs("src/hexview")
subdirs("src/lang")
subdirs("tools/radio")
subdirs("tests/app")
subdirs("tests/codec")
subdirs("tests/link")
subdirs("tests/edit")
subdirs("tests/datafile")
subdirs("tests/hexview")
subdirs("tests/lang")
