// The MD5 digest in hexadecimal, as M asks for it.

#include "tests/support/test.h"

namespace hostlayer::test {
namespace {

class Digest : public InEnvironment {
 protected:
  // $$md5^MD5(text[,outlen]) is the digest, outlen and the status. $$bytes^MD5() is the longest string,
  // a byte of each value after another.
  Digest() {
    env.add_routine("MD5", R"(quit
      @md5(text,outlen) new digest,rc
      set outlen=$get(outlen,32)
      do &hostbridge.LumarisENC(text,.digest,.outlen,"",.rc)
      quit digest_" "_outlen_" "_rc
      @bytes() new block,text,i
      set block="" for i=0:1:255 set block=block_$char(i*7#256)
      set text="" for i=1:1:4096 set text=text_block
      quit text)");
  }
};

TEST_F(Digest, GivesTheValuesOfTheStandard) {
  expect_values({
      {R"($$md5^MD5(""))", "d41d8cd98f00b204e9800998ecf8427e 32 32"},
      {R"($$md5^MD5("a"))", "0cc175b9c0f1b6a831c399e269772661 32 32"},
      {R"($$md5^MD5("abc"))", "900150983cd24fb0d6963f7d28e17f72 32 32"},
      {R"($$md5^MD5("message digest"))", "f96b697d7cb7938d525a2f31aaf161d0 32 32"},
      {R"($$md5^MD5("abcdefghijklmnopqrstuvwxyz",1))", "c3fcd3d76192e4007dfb496cca67e13b 32 32"},
      {R"($$md5^MD5($translate($justify("",80)," ","1")))", "7478ba1875f17511c12740431336a09e 32 32"},
  });
}

TEST_F(Digest, AgreesWithMd5sumOnTheLongestString) {
  std::string bytes;
  while (bytes.size() < 1 << 20) bytes += static_cast<char>(bytes.size() * 7 % 256);
  env.write("bytes", bytes);
  const std::string expected = split_words(env.shell("md5sum bytes").out).at(0);
  EXPECT_EQ(env.value_of(R"($$md5^MD5($$bytes^MD5()))"), expected + " 32 32");
}

TEST_F(Digest, AnOutlenOfZeroAsksForNothing) { EXPECT_EQ(env.value_of(R"($$md5^MD5("abc",0))"), " 0 33"); }

}  // namespace
}  // namespace hostlayer::test
