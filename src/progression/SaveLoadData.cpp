#include "progression/SaveLoadData.hpp"

#include "core/GameServices.hpp"
#include "platform/services/PreferencesStore.hpp"

namespace dashra {

namespace {
constexpr int kAlphabetSize = 67;
// Digits, lowercase, uppercase, then the five marks.
constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ;-.,/";
static_assert(sizeof(kAlphabet) - 1 == kAlphabetSize);

// Position in the alphabet by byte, -1 for a byte outside it: every character of every stored
// twin is looked up, so the lookup is one index rather than a walk along the alphabet.
constexpr std::array<signed char, 256> MakePositions() {
  std::array<signed char, 256> positions{};
  for (signed char& p : positions) p = -1;
  for (int i = 0; i < kAlphabetSize; ++i) positions[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
  return positions;
}
constexpr std::array<signed char, 256> kPositions = MakePositions();

std::array<std::string, kAlphabetSize> MakeAlphabet() {
  std::array<std::string, kAlphabetSize> a;
  for (int i = 0; i < kAlphabetSize; ++i) a[i] = std::string(1, kAlphabet[i]);
  return a;
}
}  // namespace

const std::array<std::string, 67> SaveLoadData::banKyTu = MakeAlphabet();

int SaveLoadData::IndexInAlphabet(char c) { return kPositions[static_cast<unsigned char>(c)]; }

std::vector<int> SaveLoadData::ViTriPhanTuKhoa(const std::string& chuoi, const std::string& khoa) {
  const size_t n = chuoi.size();
  const size_t m = khoa.size();
  std::vector<int> shifts(n, 0);
  // An empty key would divide by zero when fitted; it shifts nothing instead.
  if (m == 0) return shifts;
  // The key repeated (or cut) to the text's length; its characters outside the alphabet are
  // skipped, the rest fill the shifts from the front.
  size_t slot = 0;
  for (size_t i = 0; i < n; ++i) {
    int j = IndexInAlphabet(khoa[i % m]);
    if (j >= 0) shifts[slot++] = j;
  }
  return shifts;
}

std::string SaveLoadData::MaHoaVigenere(const std::string& banro, const std::string& khoa) {
  std::vector<int> s = ViTriPhanTuKhoa(banro, khoa);
  std::string out;
  out.reserve(banro.size());
  for (size_t i = 0; i < banro.size(); ++i) {
    int j = IndexInAlphabet(banro[i]);
    if (j >= 0) out += kAlphabet[(s[i] + j) % kAlphabetSize];
  }
  return out;
}

std::string SaveLoadData::GiaiMaVigenere(const std::string& banma, const std::string& khoa) {
  std::vector<int> s = ViTriPhanTuKhoa(banma, khoa);
  std::string out;
  out.reserve(banma.size());
  for (size_t i = 0; i < banma.size(); ++i) {
    int j = IndexInAlphabet(banma[i]);
    if (j < 0) continue;
    int t = j - s[i];
    if (t < 0) t += kAlphabetSize;
    out += kAlphabet[t];
  }
  return out;
}

void SaveLoadData::SaveData(const std::string& varName, const std::string& data, bool MaHoa) {
  PreferencesStore* store = GameServices::store;
  if (!store) return;
  store->SetString(varName, data);
  if (MaHoa) store->SetString(varName + "mh", MaHoaVigenere(data, khoaBiMat));
  Commit();
}

void SaveLoadData::Commit() {
  if (open_ == 0 && GameServices::store) GameServices::store->Save();
}

SaveLoadData::OneCommit::~OneCommit() {
  // The count drops before the commit, so only the last open scope finds it at 0 and flushes.
  --open_;
  Commit();
}

std::string SaveLoadData::LoadData(const std::string& varName, bool MaHoa) {
  PreferencesStore* store = GameServices::store;
  if (!store) return "";
  std::string plain = store->GetString(varName).value_or("");
  if (!MaHoa) return plain;
  std::string twin = store->GetString(varName + "mh").value_or("");
  // A protected value stored as "" cannot be told from a missing one.
  if (plain.empty() || twin.empty()) return "";
  return GiaiMaVigenere(twin, khoaBiMat) == plain ? plain : "";
}

void SaveLoadData::DeleteVar(const std::string& varName) {
  PreferencesStore* store = GameServices::store;
  if (!store) return;
  store->DeleteKey(varName);
  store->DeleteKey(varName + "mh");
  store->Save();
}

void SaveLoadData::DeleteAllVar() {
  PreferencesStore* store = GameServices::store;
  if (!store) return;
  store->DeleteAll();
  store->Save();
}

}  // namespace dashra
